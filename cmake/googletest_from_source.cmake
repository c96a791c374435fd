# GoogleTest for a cross build, compiled from the sources that Debian's
# googletest package installs; nothing is downloaded.
set(VANTLE_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
if(NOT EXISTS ${VANTLE_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR
    "VANTLE_SYSTEM_BUILD_TESTS is on, but the GoogleTest sources that a cross "
    "build compiles were not found in ${VANTLE_GOOGLETEST_SOURCE_DIR}. Install "
    "them (Debian: apt-get install googletest), set VANTLE_GOOGLETEST_SOURCE_DIR, "
    "or configure with -DVANTLE_SYSTEM_BUILD_TESTS=OFF.")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF)
# SYSTEM (CMake 3.25) keeps its headers' warnings out of the project's.
if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.25)
  set(_vantle_system_keyword SYSTEM)
endif()
add_subdirectory(${VANTLE_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest
  EXCLUDE_FROM_ALL ${_vantle_system_keyword})
if(NOT TARGET GTest::gtest_main)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
