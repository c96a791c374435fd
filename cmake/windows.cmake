# The Windows module: vantle_system.dll with the exports of its
# module-definition file and nothing else, against the dynamic runtime.

# "vantle_system.dll" and its import library "libvantle_system.dll.a".
set_target_properties(vantle_system PROPERTIES PREFIX "" IMPORT_PREFIX "lib")

if(MINGW)
  # One libgcc for the whole process: exceptions thrown in the DLL must unwind
  # into the program that called it. The export list is the .def file alone.
  target_link_options(vantle_system PRIVATE -Wl,--exclude-all-symbols)
  target_link_options(vantle_system PUBLIC -shared-libgcc)

  # The toolchain's runtime DLLs, copied beside the programs.
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE _vantle_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_dw2-1.dll
    OUTPUT_VARIABLE _vantle_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_file(VANTLE_LIBWINPTHREAD libwinpthread-1.dll
    PATHS /usr/${CMAKE_CXX_LIBRARY_ARCHITECTURE}/lib /usr/i686-w64-mingw32/lib
    NO_CMAKE_FIND_ROOT_PATH)
  set(VANTLE_SYSTEM_RUNTIME_DLLS "")
  foreach(_dll IN ITEMS ${_vantle_libstdcxx} ${_vantle_libgcc} ${VANTLE_LIBWINPTHREAD})
    if(NOT IS_ABSOLUTE "${_dll}" OR NOT EXISTS "${_dll}")
      message(FATAL_ERROR "runtime DLL not found: ${_dll}; is g++-mingw-w64-i686-posix installed?")
    endif()
    list(APPEND VANTLE_SYSTEM_RUNTIME_DLLS ${_dll})
    if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
      file(COPY ${_dll} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    endif()
  endforeach()
endif()
