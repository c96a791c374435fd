# Google Benchmark for a cross build, compiled from the sources given in
# VANTLE_SYSTEM_BENCHMARK_SOURCE_DIR (./scripts/bench --windows extracts
# Debian's source package of it under build/): a static library with its own
# tests and install rules left out. Its target benchmark::benchmark passes
# BENCHMARK_STATIC_DEFINE on to the programs that link it.
if(NOT EXISTS ${VANTLE_SYSTEM_BENCHMARK_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR
    "Google Benchmark sources not found in ${VANTLE_SYSTEM_BENCHMARK_SOURCE_DIR}")
endif()
set(BENCHMARK_ENABLE_TESTING OFF CACHE BOOL "" FORCE)
set(BENCHMARK_ENABLE_GTEST_TESTS OFF CACHE BOOL "" FORCE)
set(BENCHMARK_ENABLE_INSTALL OFF CACHE BOOL "" FORCE)
set(BENCHMARK_INSTALL_DOCS OFF CACHE BOOL "" FORCE)
set(BENCHMARK_ENABLE_WERROR OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF)
# Its version comes from git when its sources lie in a repository; these lie
# inside this project's tree, whose history is not theirs. Git stops looking
# for a repository above the sources.
get_filename_component(_vantle_benchmark_parent
  ${VANTLE_SYSTEM_BENCHMARK_SOURCE_DIR} DIRECTORY)
set(ENV{GIT_CEILING_DIRECTORIES} ${_vantle_benchmark_parent})
# SYSTEM (CMake 3.25) keeps its headers' warnings out of the project's.
if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.25)
  set(_vantle_system_keyword SYSTEM)
endif()
add_subdirectory(${VANTLE_SYSTEM_BENCHMARK_SOURCE_DIR}
  ${CMAKE_BINARY_DIR}/google-benchmark EXCLUDE_FROM_ALL ${_vantle_system_keyword})
unset(ENV{GIT_CEILING_DIRECTORIES})
