# Fails unless the DLL is a PE image for the build's machine (POINTER_SIZE 4:
# PE32 for i386, 8: PE32+ for x86-64), its export table is exactly the
# module's three entries at their ordinals (base 1), `throws` is exported as
# data, the DLL imports what its platform layer calls from KERNEL32, and it
# has no TLS directory (the loader refuses DisableThreadLibraryCalls to a
# module with one).
function(fail what)
  message(FATAL_ERROR "${LIBRARY}: ${what}\n--- objdump -p ---\n${listing}")
endfunction()

# The headers themselves: the PE signature at e_lfanew, the machine of the
# file header and the magic of the optional header after it.
function(read_le offset size out)
  file(READ "${LIBRARY}" hex OFFSET ${offset} LIMIT ${size} HEX)
  set(value "")
  foreach(at RANGE 1 ${size})
    math(EXPR char "2 * (${size} - ${at})")
    string(SUBSTRING "${hex}" ${char} 2 byte)
    string(APPEND value "${byte}")
  endforeach()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

if(POINTER_SIZE EQUAL 4)
  set(expected_machine 014c)
  set(expected_magic 010b)
  set(expected_format "PE32 (i386)")
  # i686 decorates C and C++ symbols with a leading underscore; x86-64 not.
  set(symbol_prefix _)
elseif(POINTER_SIZE EQUAL 8)
  set(expected_machine 8664)
  set(expected_magic 020b)
  set(expected_format "PE32+ (x86-64)")
  set(symbol_prefix "")
else()
  message(FATAL_ERROR "POINTER_SIZE is \"${POINTER_SIZE}\"; give 4 or 8")
endif()
execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${LIBRARY} failed")
endif()

read_le(0 2 mz)
read_le(60 4 pe_offset)
math(EXPR pe_offset "0x${pe_offset}")
file(READ "${LIBRARY}" signature OFFSET ${pe_offset} LIMIT 4 HEX)
math(EXPR machine_offset "${pe_offset} + 4")
math(EXPR magic_offset "${pe_offset} + 24")
read_le(${machine_offset} 2 machine)
read_le(${magic_offset} 2 magic)
if(NOT mz STREQUAL "5a4d" OR NOT signature STREQUAL "50450000")
  fail("not a PE image")
endif()
if(NOT machine STREQUAL expected_machine OR NOT magic STREQUAL expected_magic)
  fail("machine 0x${machine}, optional header magic 0x${magic}: not ${expected_format}")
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

# The data directory's TLS entry, "Entry 9 <address> <size> Thread Storage
# Directory", is empty: the runtime's TLS support stayed out of the link.
if(NOT listing MATCHES "\nEntry 9 ([0-9a-fA-F]+) ([0-9a-fA-F]+) Thread Storage Directory")
  fail("no TLS entry in the data directory")
endif()
set(tls_address ${CMAKE_MATCH_1})
set(tls_size ${CMAKE_MATCH_2})
if(NOT tls_address MATCHES "^0+$" OR NOT tls_size MATCHES "^0+$")
  fail("has a TLS directory (at 0x${tls_address}, 0x${tls_size} bytes): DisableThreadLibraryCalls fails for it")
endif()

# Data exports get an import pointer but no code thunk in the import library.
execute_process(COMMAND ${NM} ${IMPORT_LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} ${IMPORT_LIBRARY} failed")
endif()
if(NOT symbols MATCHES "__imp_${symbol_prefix}_ZN6vantle6system6throwsE")
  message(FATAL_ERROR "${IMPORT_LIBRARY} does not import throws")
endif()
if(symbols MATCHES "[ \t]T ${symbol_prefix}_ZN6vantle6system6throwsE")
  message(FATAL_ERROR "${IMPORT_LIBRARY} exports throws as code, not as data")
endif()
message(STATUS "${expected_format}, exports: ${found}")
