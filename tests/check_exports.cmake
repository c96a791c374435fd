# Fails unless the shared library LIBRARY defines exactly the dynamic symbols
# EXPECTED ("|"-separated, demangled): nothing of a module may leave it by
# accident.
execute_process(
  COMMAND ${NM} -D --defined-only --demangle ${LIBRARY}
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(found "")
foreach(line IN LISTS lines)
  # "<address> <type> <name>"
  if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
    list(APPEND found "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT found)
string(REPLACE "|" ";" expected "${EXPECTED}")
list(SORT expected)
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " found_text "${found}")
  string(REPLACE ";" "\n  " expected_text "${expected}")
  message(FATAL_ERROR "dynamic symbols of ${LIBRARY}:\n  ${found_text}\nexpected exactly:\n  ${expected_text}")
endif()
message(STATUS "exactly the expected exports: ${found}")
