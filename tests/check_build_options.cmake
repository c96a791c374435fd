# Configures the library's source (SOURCE_DIR) in fresh folders under
# BINARY_DIR with settings a user can get wrong, and expects each configure
# to fail with a message that names the fault and the way out. GENERATOR,
# MAKE_PROGRAM and CXX_COMPILER are the build's own.
set(cases bad_shared_value static_with_tests no_googletest no_benchmark)
set(bad_shared_value_options -DVANTLE_SYSTEM_SHARED=maybe)
set(bad_shared_value_expected
  "VANTLE_SYSTEM_SHARED is \"maybe\"; use ON \\(shared\\), OFF \\(static\\)")
set(static_with_tests_options
  -DBUILD_SHARED_LIBS=OFF -DVANTLE_SYSTEM_BUILD_TESTS=ON)
set(static_with_tests_expected
  "VANTLE_SYSTEM_BUILD_TESTS needs the shared library.*-DVANTLE_SYSTEM_BUILD_TESTS=OFF")
set(no_googletest_options
  -DVANTLE_SYSTEM_BUILD_TESTS=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
set(no_googletest_expected
  "GoogleTest was not found.*apt-get install libgtest-dev.*-DVANTLE_SYSTEM_BUILD_TESTS=OFF")
set(no_benchmark_options
  -DVANTLE_SYSTEM_BUILD_TESTS=OFF -DVANTLE_SYSTEM_BUILD_BENCHMARKS=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
set(no_benchmark_expected
  "Google Benchmark was not found.*apt-get install libbenchmark-dev.*-DVANTLE_SYSTEM_BUILD_BENCHMARKS=OFF")

set(failed "")
foreach(case IN LISTS cases)
  set(dir "${BINARY_DIR}/${case}")
  file(REMOVE_RECURSE "${dir}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${dir}" -G "${GENERATOR}"
      -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
      -DVANTLE_SYSTEM_BUILD_TOOLS=OFF ${${case}_options}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  # CMake wraps its messages; compare them as one line.
  string(REGEX REPLACE "[ \n]+" " " flat "${output}")
  if(NOT result)
    list(APPEND failed "${case}: the configure succeeded")
  elseif(NOT flat MATCHES "${${case}_expected}")
    list(APPEND failed "${case}: no message matching \"${${case}_expected}\" in:\n${output}")
  else()
    message(STATUS "${case}: refused with its message")
    file(REMOVE_RECURSE "${dir}")
  endif()
endforeach()
if(failed)
  string(REPLACE ";" "\n" failed "${failed}")
  message(FATAL_ERROR "${failed}")
endif()
