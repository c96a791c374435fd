# Fails unless the DLL is a PE image for the build's machine (POINTER_SIZE 4:
# PE32 for i386, 8: PE32+ for x86-64), its export table is exactly the
# module's entries at their ordinals (base 1), its data export is exported
# as data, the DLL imports what its platform layer calls, and it has no TLS
# directory (the loader refuses DisableThreadLibraryCalls to a module with
# one).
#
# Settings: OBJDUMP, NM, POINTER_SIZE, LIBRARY, IMPORT_LIBRARY; for another
# module than vantle_system.dll, EXPORTS ("|"-separated "<ordinal> <name>"),
# IMPORTS ("|"-separated "<DLL>:<function>") and DATA_EXPORT (the one export
# that is data, or empty for none).
if(NOT DEFINED EXPORTS)
  set(EXPORTS "1 _ZN6vantle6system20get_generic_categoryEv|2 _ZN6vantle6system19get_system_categoryEv|3 _ZN6vantle6system6throwsE")
  set(IMPORTS "KERNEL32.dll:FormatMessageA|KERNEL32.dll:LocalFree|KERNEL32.dll:DisableThreadLibraryCalls|KERNEL32.dll:GetLastError|KERNEL32.dll:SetLastError")
  set(DATA_EXPORT "_ZN6vantle6system6throwsE")
endif()
string(REPLACE "|" ";" expected "${EXPORTS}")
list(SORT expected)
list(LENGTH expected export_count)
string(REPLACE "|" ";" imports "${IMPORTS}")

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
math(EXPR export_count_hex "${export_count}" OUTPUT_FORMAT HEXADECIMAL)
string(REGEX REPLACE "^0x" "" export_count_hex "${export_count_hex}")
string(LENGTH "${export_count_hex}" digits)
while(digits LESS 8)
  string(PREPEND export_count_hex "0")
  math(EXPR digits "${digits} + 1")
endwhile()
if(NOT listing MATCHES "Export Address Table[ \t]+${export_count_hex}\n")
  fail("the export address table does not hold exactly ${export_count} entries")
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
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " found_text "${found}")
  string(REPLACE ";" "\n  " expected_text "${expected}")
  fail("exports by ordinal:\n  ${found_text}\nexpected exactly:\n  ${expected_text}")
endif()

# What the platform layer calls, imported from the system's DLLs.
foreach(import IN LISTS imports)
  string(REPLACE ":" ";" import "${import}")
  list(GET import 0 dll)
  list(GET import 1 function)
  string(FIND "${listing}" "DLL Name: ${dll}" at)
  if(at EQUAL -1)
    fail("no imports from ${dll}")
  endif()
  string(SUBSTRING "${listing}" ${at} -1 imported)
  string(FIND "${imported}" "\n\n" end)
  string(SUBSTRING "${imported}" 0 ${end} imported)
  if(NOT imported MATCHES "[ \t]${function}(\n|$)")
    fail("does not import ${function} from ${dll}")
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
if(DATA_EXPORT)
  execute_process(COMMAND ${NM} ${IMPORT_LIBRARY}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} ${IMPORT_LIBRARY} failed")
  endif()
  if(NOT symbols MATCHES "__imp_${symbol_prefix}${DATA_EXPORT}")
    message(FATAL_ERROR "${IMPORT_LIBRARY} does not import ${DATA_EXPORT}")
  endif()
  if(symbols MATCHES "[ \t]T ${symbol_prefix}${DATA_EXPORT}")
    message(FATAL_ERROR "${IMPORT_LIBRARY} exports ${DATA_EXPORT} as code, not as data")
  endif()
endif()
message(STATUS "${expected_format}, exports: ${found}")
