# The Windows module: vantle_system.dll with the exports of its
# module-definition file and nothing else, against the dynamic runtime.

# "vantle_system.dll" and its import library "libvantle_system.dll.a".
set_target_properties(vantle_system PROPERTIES PREFIX "" IMPORT_PREFIX "lib")

if(MINGW)
  # One libgcc for the whole process: exceptions thrown in the DLL must unwind
  # into the program that called it. The export list is the .def file alone.
  target_link_options(vantle_system PRIVATE -Wl,--exclude-all-symbols)
  target_link_options(vantle_system PUBLIC -shared-libgcc)

  # The toolchain's runtime DLLs, which the programs of this build need beside
  # them: only where this project is the top-level build or its tests are on
  # (a parent project ships its own runtime). Each is asked of the compiler,
  # so that any mingw-w64 distribution serves; which of them a toolchain has
  # depends on its target and exception model (Debian's 32-bit libgcc is
  # libgcc_s_dw2-1.dll, its 64-bit one libgcc_s_seh-1.dll). They are copied
  # into the programs' folder (beside the DLL when none is set) whenever the
  # library is built.
  set(VANTLE_SYSTEM_RUNTIME_DLLS "")
  if(VANTLE_SYSTEM_TOP_LEVEL OR VANTLE_SYSTEM_BUILD_TESTS)
    foreach(_vantle_dll IN ITEMS libstdc++-6.dll libc++.dll libgcc_s_seh-1.dll
                                 libgcc_s_dw2-1.dll libgcc_s_sjlj-1.dll libunwind.dll
                                 libwinpthread-1.dll)
      execute_process(
        COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_vantle_dll}
        OUTPUT_VARIABLE _vantle_path OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE _vantle_failed ERROR_QUIET)
      # A name the compiler does not know comes back as it was given.
      if(NOT _vantle_failed AND IS_ABSOLUTE "${_vantle_path}" AND EXISTS "${_vantle_path}")
        get_filename_component(_vantle_path "${_vantle_path}" ABSOLUTE)
        list(APPEND VANTLE_SYSTEM_RUNTIME_DLLS ${_vantle_path})
      endif()
    endforeach()
    if(NOT VANTLE_SYSTEM_RUNTIME_DLLS MATCHES "(libstdc\\+\\+-6|libc\\+\\+)\\.dll")
      message(WARNING
        "${CMAKE_CXX_COMPILER} -print-file-name finds no C++ runtime DLL "
        "(libstdc++-6.dll or libc++.dll): the programs of this build will only "
        "run where the runtime DLLs of the toolchain are on the DLL search path")
    endif()
    if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
      set(_vantle_programs_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    else()
      set(_vantle_programs_dir $<TARGET_FILE_DIR:vantle_system>)
    endif()
    if(VANTLE_SYSTEM_RUNTIME_DLLS)
      add_custom_command(TARGET vantle_system POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_vantle_programs_dir}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VANTLE_SYSTEM_RUNTIME_DLLS}
                ${_vantle_programs_dir}
        VERBATIM)
    endif()
    message(STATUS "Runtime DLLs copied beside the programs: ${VANTLE_SYSTEM_RUNTIME_DLLS}")
    # An installed copy's programs (and a client's, with the installed bin/
    # on its search path) find them beside the DLL.
    if(VANTLE_SYSTEM_TOP_LEVEL AND VANTLE_SYSTEM_INSTALL AND VANTLE_SYSTEM_RUNTIME_DLLS)
      install(FILES ${VANTLE_SYSTEM_RUNTIME_DLLS}
        DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
    endif()
  endif()
endif()
