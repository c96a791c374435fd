# Fails unless the DLL's export table is exactly the module's three entries at
# their ordinals (base 1), `throws` is exported as data, and the DLL imports
# what its platform layer calls from KERNEL32.
function(fail what)
  message(FATAL_ERROR "${LIBRARY}: ${what}\n--- objdump -p ---\n${listing}")
endfunction()

execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${LIBRARY} failed")
endif()

if(NOT listing MATCHES "Ordinal Base[ \t]+1\n")
  fail("ordinal base is not 1")
endif()
if(NOT listing MATCHES "Export Address Table[ \t]+00000003\n")
  fail("the export address table does not hold exactly 3 entries")
endif()

# "[Ordinal/Name Pointer] Table" lists "[index] name", index = ordinal - base.
string(FIND "${listing}" "[Ordinal/Name Pointer] Table" at)
if(at EQUAL -1)
  fail("no export name table")
endif()
string(SUBSTRING "${listing}" ${at} -1 names_part)
string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\] [^\n]+" entries "${names_part}")
set(found "")
foreach(entry IN LISTS entries)
  if(entry MATCHES "\\[ *([0-9]+)\\] ([^\n]+)")
    math(EXPR ordinal "${CMAKE_MATCH_1} + 1")
    list(APPEND found "${ordinal} ${CMAKE_MATCH_2}")
  endif()
endforeach()
list(SORT found)
set(expected
  "1 _ZN6vantle6system20get_generic_categoryEv"
  "2 _ZN6vantle6system19get_system_categoryEv"
  "3 _ZN6vantle6system6throwsE")
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " found_text "${found}")
  fail("exports by ordinal:\n  ${found_text}\nexpected exactly:\n  1 get_generic_category, 2 get_system_category, 3 throws")
endif()

# What the platform layer calls, imported from KERNEL32.
string(FIND "${listing}" "DLL Name: KERNEL32.dll" at)
if(at EQUAL -1)
  fail("no imports from KERNEL32.dll")
endif()
string(SUBSTRING "${listing}" ${at} -1 kernel32)
string(FIND "${kernel32}" "\n\n" end)
string(SUBSTRING "${kernel32}" 0 ${end} kernel32)
foreach(function IN ITEMS FormatMessageA LocalFree DisableThreadLibraryCalls)
  if(NOT kernel32 MATCHES "[ \t]${function}\n")
    fail("does not import ${function} from KERNEL32.dll")
  endif()
endforeach()

# Data exports get an import pointer but no code thunk in the import library.
execute_process(COMMAND ${NM} ${IMPORT_LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} ${IMPORT_LIBRARY} failed")
endif()
if(NOT symbols MATCHES "__imp___ZN6vantle6system6throwsE")
  message(FATAL_ERROR "${IMPORT_LIBRARY} does not import throws")
endif()
if(symbols MATCHES "[ \t]T __ZN6vantle6system6throwsE")
  message(FATAL_ERROR "${IMPORT_LIBRARY} exports throws as code, not as data")
endif()
message(STATUS "exports: ${found}")
