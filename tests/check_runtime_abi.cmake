# Compiles a client (SOURCE) with the library's compiler (CXX) twice: with
# the library's libstdc++ ABI, which must work, and with the other one
# (_GLIBCXX_USE_CXX11_ABI flipped), which must fail with the library's
# message. BUILT_RUNTIME is 1 (new ABI) or 2 (old ABI); INCLUDE_DIRS a
# "|"-separated list.
string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
set(includes "")
foreach(dir IN LISTS include_dirs)
  list(APPEND includes "-I${dir}")
endforeach()
if(BUILT_RUNTIME EQUAL 1)
  set(same 1)
  set(other 0)
else()
  set(same 0)
  set(other 1)
endif()

function(compile abi result_var output_var)
  execute_process(
    COMMAND ${CXX} -std=c++17 -fsyntax-only -D_GLIBCXX_USE_CXX11_ABI=${abi}
      ${includes} ${SOURCE}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

compile(${same} result output)
if(result)
  message(FATAL_ERROR "the client does not compile with the library's ABI "
    "(_GLIBCXX_USE_CXX11_ABI=${same}):\n${output}")
endif()
compile(${other} result output)
if(NOT result)
  message(FATAL_ERROR "a client with _GLIBCXX_USE_CXX11_ABI=${other} compiled; "
    "the library was built with ${same}")
endif()
if(NOT output MATCHES "vantle_system was built against another C\\+\\+ runtime ABI")
  message(FATAL_ERROR "the client with _GLIBCXX_USE_CXX11_ABI=${other} failed, "
    "but not with the library's message:\n${output}")
endif()
message(STATUS "refused with _GLIBCXX_USE_CXX11_ABI=${other}, compiled with ${same}")
