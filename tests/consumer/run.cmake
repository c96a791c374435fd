# Drives one consumer check, as `cmake -P run.cmake` with -D settings:
#   STEP=install        installs LIBRARY_BUILD_DIR into a fresh PREFIX
#   STEP=library        configures and builds the library's source in a fresh
#                       BINARY_DIR with LIBRARY_OPTIONS, and installs it into
#                       a fresh PREFIX
#   STEP=<mode>         configures, builds and runs the consumer project in a
#                       fresh BINARY_DIR, with CONSUMER_MODE=<mode>
# Settings: CONSUMER_SOURCE_DIR, BINARY_DIR, PREFIX, LIBRARY_BUILD_DIR,
# LIBRARY_SOURCE_DIR, LIBRARY_RUNTIME_DIR, CONFIG, EXPECTED_VERSION,
# GENERATOR, MAKE_PROGRAM, CXX_COMPILER, CXX_FLAGS, EXE_LINKER_FLAGS,
# SHARED_LINKER_FLAGS (the library build's own, so that an instrumented
# library gets an instrumented client), TOOLCHAIN_FILE, LINKAGE (shared or
# static: what the consumer must get), LIBRARY_OPTIONS and CONSUMER_OPTIONS
# (more -D settings for the library's or the consumer's configure), and for
# a cross build EMULATOR and DLL_DIRS. Lists are "|"-separated: the
# emulator's command, the option lists, folders whose DLLs are copied next
# to the program before it runs. A cross subdirectory build must hold no DLL
# but the library's own before they are copied.

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE failed)
  if(failed)
    string(REPLACE ";" " " command "${ARGV}")
    message(FATAL_ERROR "failed (${failed}): ${command}")
  endif()
endfunction()

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE "${PREFIX}")
  run(${CMAKE_COMMAND} --install "${LIBRARY_BUILD_DIR}" --prefix "${PREFIX}"
      --config "${CONFIG}")
  return()
endif()

set(toolchain_args -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=${CONFIG})
foreach(setting MAKE_PROGRAM CXX_COMPILER CXX_FLAGS EXE_LINKER_FLAGS
        SHARED_LINKER_FLAGS TOOLCHAIN_FILE)
  if(${setting})
    list(APPEND toolchain_args "-DCMAKE_${setting}=${${setting}}")
  endif()
endforeach()

if(STEP STREQUAL "library")
  string(REPLACE "|" ";" library_options "${LIBRARY_OPTIONS}")
  file(REMOVE_RECURSE "${BINARY_DIR}" "${PREFIX}")
  # An absolute include folder of an earlier run, outside PREFIX.
  foreach(option IN LISTS library_options)
    if(option MATCHES "^-DCMAKE_INSTALL_INCLUDEDIR=(/.*)$")
      file(REMOVE_RECURSE "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  run(${CMAKE_COMMAND} -S "${LIBRARY_SOURCE_DIR}" -B "${BINARY_DIR}"
      ${toolchain_args} -DVANTLE_SYSTEM_BUILD_TESTS=OFF
      -DVANTLE_SYSTEM_BUILD_TOOLS=OFF -DVANTLE_SYSTEM_INSTALL=ON
      -DVANTLE_SYSTEM_WERROR=ON ${library_options})
  run(${CMAKE_COMMAND} --build "${BINARY_DIR}" --config "${CONFIG}")
  run(${CMAKE_COMMAND} --install "${BINARY_DIR}" --prefix "${PREFIX}"
      --config "${CONFIG}")
  return()
endif()

string(REPLACE "|" ";" consumer_options "${CONSUMER_OPTIONS}")
set(configure_args
  -S "${CONSUMER_SOURCE_DIR}" -B "${BINARY_DIR}" ${toolchain_args}
  -DCONSUMER_MODE=${STEP}
  -DCONSUMER_LINKAGE=${LINKAGE}
  -DEXPECTED_VERSION=${EXPECTED_VERSION}
  -DCONSUMER_PREFIX=${PREFIX}
  ${consumer_options})
set(environment "")
if(STEP STREQUAL "find_package")
  list(APPEND configure_args "-DCMAKE_PREFIX_PATH=${PREFIX}")
  set(dll_dirs "${PREFIX}/bin")
elseif(STEP STREQUAL "pkg-config")
  # Only the installed copy's .pc file, whatever the host has.
  file(GLOB pc_dirs "${PREFIX}/*/pkgconfig" "${PREFIX}/*/*/pkgconfig")
  string(REPLACE ";" ":" pc_path "${pc_dirs}")
  set(environment "PKG_CONFIG_LIBDIR=${pc_path}" "PKG_CONFIG_PATH=")
  set(dll_dirs "${PREFIX}/bin")
elseif(STEP STREQUAL "build_tree")
  list(APPEND configure_args "-Dvantle_system_DIR=${LIBRARY_BUILD_DIR}")
  set(dll_dirs "${LIBRARY_RUNTIME_DIR}")
elseif(STEP STREQUAL "subdirectory")
  list(APPEND configure_args "-DVANTLE_SYSTEM_SOURCE_DIR=${LIBRARY_SOURCE_DIR}")
  set(dll_dirs "")
else()
  message(FATAL_ERROR "unknown STEP \"${STEP}\"")
endif()

file(REMOVE_RECURSE "${BINARY_DIR}")
run(${CMAKE_COMMAND} -E env ${environment} ${CMAKE_COMMAND} ${configure_args})
run(${CMAKE_COMMAND} --build "${BINARY_DIR}" --config "${CONFIG}")

file(GLOB program "${BINARY_DIR}/bin/consumer" "${BINARY_DIR}/bin/consumer.exe"
     "${BINARY_DIR}/bin/${CONFIG}/consumer" "${BINARY_DIR}/bin/${CONFIG}/consumer.exe")
if(NOT program)
  message(FATAL_ERROR "no consumer program in ${BINARY_DIR}/bin")
endif()
list(GET program 0 program)
if(EMULATOR AND STEP STREQUAL "subdirectory")
  # A parent project ships its own runtime: the library copies no runtime
  # DLLs into the parent's build.
  # A static build makes no DLL at all. The client's own DLL is there.
  file(GLOB_RECURSE built_dlls RELATIVE "${BINARY_DIR}" "${BINARY_DIR}/*.dll")
  if(LINKAGE STREQUAL "static")
    set(expected_dlls "bin/libconsumer_module.dll")
  else()
    set(expected_dlls
      "bin/libconsumer_module.dll;bin/vantle_system.dll;bin/vantle_windows_status.dll")
  endif()
  if(NOT built_dlls STREQUAL expected_dlls)
    message(FATAL_ERROR "a parent build holds these DLLs: \"${built_dlls}\"; "
      "expected \"${expected_dlls}\"")
  endif()
endif()
if(EMULATOR)
  # A Windows program finds its DLLs beside it.
  string(REPLACE "|" ";" emulator "${EMULATOR}")
  string(REPLACE "|" ";" extra_dll_dirs "${DLL_DIRS}")
  get_filename_component(program_dir "${program}" DIRECTORY)
  foreach(dir IN LISTS dll_dirs extra_dll_dirs)
    file(GLOB dlls "${dir}/*.dll")
    if(dlls)
      file(COPY ${dlls} DESTINATION "${program_dir}")
    endif()
  endforeach()
  run(${emulator} "${program}")
else()
  run("${program}")
endif()
