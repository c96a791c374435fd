# Runs the built vantle-errinfo on a table of command lines and checks its
# exit status, stdout and stderr. CONFIG names a file that sets ERRINFO (the
# program) and EMULATOR (CMAKE_CROSSCOMPILING_EMULATOR, maybe empty): with an
# emulator, every run goes through it. CR LF line ends, as a Windows build
# writes them, read as LF.
#
# The texts themselves are the library's and differ between platforms; they
# are matched loosely here and checked exactly in errinfo_report_test.
include(${CONFIG})

if(EMULATOR AND NOT DEFINED ENV{WINEDEBUG})
  # Wine's own diagnostics would otherwise land in the program's stderr.
  set(ENV{WINEDEBUG} -all)
endif()

# Characters that no output may hold: control characters other than LF (a CR
# before an LF is taken off first).
string(ASCII 1 2 3 4 5 6 7 8 9 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26
  27 28 29 30 31 127 control_characters)

# run(<list variable>): runs the program on the arguments in the list and
# sets rc, out, raw_out (stdout as written) and err. An element <empty> is
# passed as an empty argument (one at most), since a CMake list cannot hold
# an empty string alone.
function(run arguments)
  set(before "")
  set(after "")
  set(empty_seen FALSE)
  foreach(argument IN LISTS ${arguments})
    if(NOT empty_seen AND argument STREQUAL "<empty>")
      set(empty_seen TRUE)
    elseif(empty_seen)
      list(APPEND after "${argument}")
    else()
      list(APPEND before "${argument}")
    endif()
  endforeach()
  if(empty_seen)
    execute_process(COMMAND ${EMULATOR} ${ERRINFO} ${before} "" ${after}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  else()
    execute_process(COMMAND ${EMULATOR} ${ERRINFO} ${before}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  set(raw_out "${out}" PARENT_SCOPE)
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REPLACE "\r\n" "\n" err "${err}")
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(fail name what)
  message(SEND_ERROR "${name}: ${what}\n--- stdout:\n${out}--- stderr:\n${err}---")
endfunction()

# check(<name> ARGS <argument>... [EXIT <status>] [STDOUT <regex> | NO_STDOUT]
#       [STDERR <text>]): runs the arguments and expects the exit status
# (default 0), stdout matching the whole regex (if given; none at all with
# NO_STDOUT) and exactly the stderr text (default none). Every check also
# wants stdout free of control characters and of spaces at line ends. Leaves
# rc, out, raw_out and err set.
function(check name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_STDOUT" "EXIT;STDOUT;STDERR"
    "ARGS")
  if(NOT DEFINED arg_EXIT)
    set(arg_EXIT 0)
  endif()
  run(arg_ARGS)
  if(NOT rc STREQUAL arg_EXIT)
    fail(${name} "exit status ${rc}, expected ${arg_EXIT}")
  endif()
  if(NOT err STREQUAL "${arg_STDERR}")
    fail(${name} "stderr is not:\n${arg_STDERR}")
  endif()
  if(arg_NO_STDOUT AND NOT out STREQUAL "")
    fail(${name} "stdout is not empty")
  endif()
  if(DEFINED arg_STDOUT AND NOT out MATCHES "^${arg_STDOUT}$")
    fail(${name} "stdout does not match:\n${arg_STDOUT}")
  endif()
  if(out MATCHES "[${control_characters}]")
    fail(${name} "stdout holds a control character")
  endif()
  if(out MATCHES " \n")
    fail(${name} "stdout has a space at a line end")
  endif()
  foreach(result IN ITEMS rc out raw_out err)
    set(${result} "${${result}}" PARENT_SCOPE)
  endforeach()
endfunction()

# expect_json(<name> <expected> <GET|LENGTH|TYPE> <path>...): the JSON query
# on out of the check <name> gives <expected>.
function(expect_json name expected mode)
  string(JSON value ERROR_VARIABLE problem ${mode} "${out}" ${ARGN})
  if(problem)
    fail(${name} "JSON ${mode} ${ARGN}: ${problem}")
  elseif(NOT value STREQUAL expected)
    fail(${name} "JSON ${mode} ${ARGN} is \"${value}\", not \"${expected}\"")
  endif()
endfunction()

set(line "[^\n]+")  # a line's text, whatever the platform's texts say
set(key_gap "  +")

# ---------------------------------------------------------------------------
# Text: one block per input, the best reading first, the library's view of
# the number last.

set(block_5 "  win32${key_gap}5 \\(0x00000005\\) ERROR_ACCESS_DENIED
  family${key_gap}Windows, in winerror.h
  message${key_gap}${line}
  condition${key_gap}generic 13 EACCES \\(permission_denied\\): ${line}
  library${key_gap}get_system_category\\(\\) says of 5 \\(0x00000005\\):
  library name${key_gap}ERROR_ACCESS_DENIED
  library message${key_gap}${line}
  library condition${key_gap}generic 13 EACCES \\(permission_denied\\): ${line}
")
check(mapped_code ARGS 5 STDOUT "5 \\(0x00000005\\)\n${block_5}")
# An HRESULT is shown under each of its readings: the HRESULT, its bit
# fields on one line, then the Win32 code it wraps; the library's view is
# that of the Windows code.
set(block_0x80070005 "  hresult${key_gap}0x80070005 E_ACCESSDENIED, [^\n]+
  family${key_gap}Windows, in winerror.h: E_ACCESSDENIED; [^\n]+
  message${key_gap}${line}
  fields${key_gap}failure, facility 7 \\(FACILITY_WIN32\\), code 5 \\(0x0005\\); HRESULT_FROM_WIN32\\(5 ERROR_ACCESS_DENIED\\)
  also win32${key_gap}5 \\(0x00000005\\) ERROR_ACCESS_DENIED
  family${key_gap}Windows, in winerror.h
  message${key_gap}${line}
  library${key_gap}get_system_category\\(\\) says of 5 \\(0x00000005, the Windows code in HRESULT 0x80070005\\):
  library name${key_gap}ERROR_ACCESS_DENIED
  library message${key_gap}${line}
  library condition${key_gap}generic 13 EACCES \\(permission_denied\\): ${line}
")
check(hresult_of_facility_7 ARGS 0x80070005 STDOUT "0x80070005\n${block_0x80070005}")
# As numbers come out of logs and sources: white space, C suffixes with an
# upper-case prefix, signed decimal HRESULTs, punctuation and labels around
# the number. A header with white space shows the input in quotes; one
# with more than the number shows the number, and the line under it.
foreach(case IN ITEMS "  0x80070005L|\"  0x80070005L\" \\(0x80070005\\)"
    "0x80070005UL\t|\"0x80070005UL\\\\t\" \\(0x80070005\\)"
    "0X80070005L|0X80070005L \\(0x80070005\\)"
    "-2147024891|-2147024891 \\(0x80070005\\)"
    "2147942405U|2147942405U \\(0x80070005\\)"
    "(0x80070005)|0x80070005\n  in${key_gap}\"\\(0x80070005\\)\""
    "0x80070005,|0x80070005\n  in${key_gap}\"0x80070005,\""
    "0x80070005.|0x80070005\n  in${key_gap}\"0x80070005.\""
    "hr=0x80070005|0x80070005\n  in${key_gap}\"hr=0x80070005\""
    "Error: 0x80070005|0x80070005\n  in${key_gap}\"Error: 0x80070005\"")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 input)
  list(GET case 1 header)
  check("messy_${input}" ARGS "${input}" STDOUT "${header}\n${block_0x80070005}")
endforeach()
check(messy_decimal ARGS " 5UL " STDOUT "\" 5UL \" \\(0x00000005\\)\n${block_5}")
# Vertical tab and form feed are white space too.
string(ASCII 11 vertical_tab)
string(ASCII 12 form_feed)
check(vertical_tab_and_form_feed ARGS "${vertical_tab}5${form_feed}"
  STDOUT "\"\\\\x0b5\\\\f\" \\(0x00000005\\)\n${block_5}")

check(failure_hresult ARGS 0x80004005 STDOUT "0x80004005
  hresult${key_gap}0x80004005 E_FAIL, [^\n]*MAPI_E_CALL_FAILED[^\n]*
  family${key_gap}Windows, in winerror.h: E_FAIL; [^\n]*MAPI, in mapicode.h: MAPI_E_CALL_FAILED[^\n]*
  message${key_gap}${line}
  fields${key_gap}failure, facility 0 \\(FACILITY_NULL\\), code 16389 \\(0x4005\\)
  library${key_gap}get_system_category\\(\\) says of -2147467259 \\(0x80004005\\):
  library name${key_gap}E_FAIL
  library message${key_gap}${line}
  library condition${key_gap}system -2147467259 \\(itself\\)
")
# 0x80070000 is no HRESULT_FROM_WIN32 (that of ERROR_SUCCESS is S_OK): a
# failure HRESULT with code field 0, and no name: exit status 1.
check(facility_7_code_0 ARGS 0x80070000 EXIT 1 STDOUT "0x80070000
  hresult${key_gap}0x80070000 \\(no name\\)
  message${key_gap}\\(no text\\)
  fields${key_gap}failure, facility 7 \\(FACILITY_WIN32\\), code 0 \\(0x0000\\)
  library${key_gap}get_system_category\\(\\) says of -2147024896 \\(0x80070000\\):
  library name${key_gap}-
  library message${key_gap}${line}
  library condition${key_gap}system -2147024896 \\(itself\\)
")
# The customer bit: the facility by its number alone.
check(customer_hresult ARGS 0xA0070005 EXIT 1
  STDOUT "0xA0070005\n  hresult${key_gap}0xA0070005 \\(no name\\)\n  message${key_gap}${line}\n  fields${key_gap}failure, customer bit, facility 7, code 5 \\(0x0005\\)\n.*")
# The N bit: the facility of the NTSTATUS inside, named as NTSTATUS
# facilities are.
check(n_bit_hresult ARGS 0xD0190001
  STDOUT ".*\n  also hresult${key_gap}0xD0190001 \\(no name\\)\n${line}\n  fields${key_gap}failure, R bit, N bit, facility 25 \\(FACILITY_TRANSACTION\\), code 1 \\(0x0001\\); HRESULT_FROM_NT\\(0xC0190001\\)\n.*")
# An NTSTATUS: the status first, its text, then the library's "Unknown
# error" last; with the Win32 code the system translates it into
# (RtlNtStatusToDosError gives ERROR_NOACCESS, 998, for this one: asked on
# Windows, recorded elsewhere).
set(translation "; Windows code 998 ERROR_NOACCESS")
foreach(case IN ITEMS "0xC0000005|0xC0000005"
    "STATUS_ACCESS_VIOLATION|STATUS_ACCESS_VIOLATION \\(0xC0000005\\)"
    "status_access_violation|status_access_violation \\(0xC0000005\\)"
    "c0000005|c0000005 \\(0xC0000005\\)\n  note${key_gap}${line}"
    "Exception code: 0xc0000005|0xc0000005\n  in${key_gap}\"Exception code: 0xc0000005\""
    "exit code -1073741819|-1073741819 \\(0xC0000005\\)\n  in${key_gap}\"exit code -1073741819\"")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 input)
  list(GET case 1 header)
  check("ntstatus_${input}" ARGS ${input} STDOUT "${header}
  ntstatus${key_gap}0xC0000005 STATUS_ACCESS_VIOLATION
  family${key_gap}Windows kernel status, in ntstatus.h
  message${key_gap}${line}
  fields${key_gap}error, facility 0, code 5 \\(0x0005\\)${translation}
  library${key_gap}get_system_category\\(\\) says of -1073741819 \\(0xC0000005\\):
  library name${key_gap}STATUS_ACCESS_VIOLATION
  library message${key_gap}${line}
  library condition${key_gap}system -1073741819 \\(itself\\)
")
endforeach()
if(NOT EMULATOR AND NOT out MATCHES "library message${key_gap}Unknown error\n")
  fail(ntstatus "the library's view is not last")
endif()
# Digits that name a code only in hexadecimal: that reading first, said
# so, and the decimal one after.
check(hex_digits_without_0x ARGS 80070005 STDOUT "80070005 \\(0x80070005\\)
  note${key_gap}read as hexadecimal first \\(only so does 80070005 name a code\\), then as decimal 80070005
  hresult${key_gap}0x80070005 E_ACCESSDENIED, .*  also win32${key_gap}80070005 \\(0x04C5C575\\) \\(no name\\)
.*")
# Names of every table, in their own case or another.
foreach(case IN ITEMS
    "E_FAIL|E_FAIL|hresult"
    "e_fail|E_FAIL|hresult"
    "ERROR_SERVICE_DISABLED|ERROR_SERVICE_DISABLED|win32"
    "error_not_all_assigned|ERROR_NOT_ALL_ASSIGNED|win32"
    "WSAECANCELLED|WSAECANCELLED|win32"
    "NERR_UserNotFound|NERR_UserNotFound|netmsg"
    "S_OK|ERROR_SUCCESS|hresult")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 input)
  list(GET case 1 name)
  list(GET case 2 first)
  check("name_${input}" ARGS --json ${input})
  expect_json("name_${input}" "${name}" GET name)
  expect_json("name_${input}" "${first}" GET readings 0 kind)
  expect_json("name_${input}" "${first}" GET best kind)
endforeach()
check(winsock_code ARGS 10054 STDOUT "10054 \\(0x00002746\\)
  win32${key_gap}10054 \\(0x00002746\\) WSAECONNRESET
  family${key_gap}Windows, in winerror.h
  message${key_gap}${line}
  condition${key_gap}generic 9909 ECONNRESET \\(connection_reset\\): ${line}
  library${key_gap}.*")
# A code of no table: understood, but no known code.
check(unknown_code ARGS 0x20001234 EXIT 1 STDOUT "0x20001234
  win32${key_gap}536875572 \\(0x20001234\\) \\(no name\\)
  message${key_gap}\\(no text\\)
  library${key_gap}get_system_category\\(\\) says of 536875572 \\(0x20001234\\):
  library name${key_gap}-
  library message${key_gap}${line}
  library condition${key_gap}system 536875572 \\(itself\\)
")
check(known_and_unknown ARGS 5 12345 EXIT 1 STDOUT "5 .*\n\n12345 .*")

set(codes_13 "  windows codes${key_gap}5      ERROR_ACCESS_DENIED      ${line}
 +12     ERROR_INVALID_ACCESS     ${line}
 +16     ERROR_CURRENT_DIRECTORY  ${line}
 +19     ERROR_WRITE_PROTECT      ${line}
 +32     ERROR_SHARING_VIOLATION  ${line}
 +82     ERROR_CANNOT_MAKE        ${line}
 +998    ERROR_NOACCESS           ${line}
 +10013  WSAEACCES                ${line}
")
set(block_13 "  generic${key_gap}13 EACCES \\(permission_denied\\)
  message${key_gap}${line}
${codes_13}")
check(generic_name ARGS EACCES STDOUT "EACCES\n${block_13}")
check(generic_option ARGS --generic 13 STDOUT "--generic 13\n${block_13}")
check(generic_enumerator ARGS --generic=permission_denied
  STDOUT "permission_denied\n${block_13}")
check(generic_errno_label ARGS "errno 13"
  STDOUT "13\n  in${key_gap}\"errno 13\"\n${block_13}")
# A label given as arguments of its own, as a shell splits an unquoted line.
check(generic_errno_label_as_arguments ARGS errno 13
  STDOUT "13\n  in${key_gap}\"errno 13\"\n${block_13}")
check(exit_code_as_arguments ARGS exit code -1073741819
  STDOUT "-1073741819 \\(0xC0000005\\)\n  in${key_gap}\"exit code -1073741819\"\n  ntstatus${key_gap}0xC0000005 STATUS_ACCESS_VIOLATION\n.*")
check(generic_without_codes ARGS E2BIG
  STDOUT "E2BIG\n.*  windows codes${key_gap}none\n")
check(generic_unnamed ARGS --generic 12345 EXIT 1
  STDOUT "--generic 12345\n  generic${key_gap}12345 \\(no name\\)\n.*")

# Blocks follow the arguments' order, one blank line apart.
check(several ARGS 5 WSAECONNRESET EACCES
  STDOUT "5 \\(0x00000005\\)\n${block_5}\nWSAECONNRESET \\(0x00002746\\)\n${line}\n.*\nEACCES\n${block_13}")

# ---------------------------------------------------------------------------
# The edges of the 32-bit range: above 2147483647 a number stands for its
# 32-bit pattern, shown unsigned in the header.

foreach(case IN ITEMS
    "0|0 \\(0x00000000\\)|0"
    "-2147483648|-2147483648 \\(0x80000000\\)|1"
    "2147483648|2147483648 \\(0x80000000\\)|1"
    "2147483647|2147483647 \\(0x7FFFFFFF\\)|1"
    "4294967295|4294967295 \\(0xFFFFFFFF\\)|1"
    "0xFFFFFFFF|0xFFFFFFFF|1"
    "-1|-1 \\(0xFFFFFFFF\\)|1"
    "010|010 \\(0x0000000A\\)|0")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 input)
  list(GET case 1 header)
  list(GET case 2 status)
  check(edge_${input} ARGS ${input} EXIT ${status} STDOUT "${header}\n  .*")
endforeach()
check(success_maps_to_no_error ARGS 0
  STDOUT ".*\n  win32${key_gap}0 \\(0x00000000\\) ERROR_SUCCESS[^\n]*\n.*\n  condition${key_gap}generic 0 \\(success\\): .*")

# ---------------------------------------------------------------------------
# Bad arguments: one line on stderr each, exit status 2 (over 1 for an
# unknown code), and the other arguments still answered.

set(range "out of 32-bit range: -2147483648 to 4294967295 (0xFFFFFFFF)")
set(unknown "not a number in 32-bit range nor a known name")
foreach(case IN ITEMS
    "<empty>|\"\": empty argument"
    "0x|\"0x\": no hexadecimal digits after 0x"
    "12abc|\"12abc\": not a decimal number"
    "0x12g|\"0x12g\": not a hexadecimal number"
    "4294967296|\"4294967296\": ${range}"
    "-2147483649|\"-2147483649\": ${range}"
    "0x100000000|\"0x100000000\": ${range}"
    "ERROR_NOPE|\"ERROR_NOPE\": ${unknown}"
    "ERROR_ACCESS_DENIE|\"ERROR_ACCESS_DENIE\": ${unknown}"
    "5UU|\"5UU\": not a decimal number"
    "--bogus|\"--bogus\": unknown option (see --help)"
    "-x|\"-x\": unknown option (see --help)")
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} input)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 problem)
  check("bad_${input}" ARGS "${input}" EXIT 2 NO_STDOUT
    STDERR "vantle-errinfo: ${problem}\n")
  check("bad_${input}_among_others" ARGS 5 "${input}" 5 EXIT 2
    STDOUT "5 \\(0x00000005\\)\n${block_5}\n5 \\(0x00000005\\)\n${block_5}"
    STDERR "vantle-errinfo: ${problem}\n")
endforeach()

check(generic_needs_a_value ARGS 5 --generic EXIT 2 STDOUT "5 \\(0x00000005\\)\n${block_5}"
  STDERR "vantle-errinfo: \"--generic\": needs a value\n")
check(generic_of_a_windows_name ARGS --generic ERROR_ACCESS_DENIED EXIT 2
  NO_STDOUT STDERR "vantle-errinfo: --generic \"ERROR_ACCESS_DENIED\": a Windows code, not a generic condition (drop --generic)\n")
set(no_arguments "")
run(no_arguments)
if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR
   NOT err STREQUAL "vantle-errinfo: no code given (see --help)\n")
  fail(no_arguments "expected exit status 2 and one line on stderr")
endif()
check(every_bad_argument_named ARGS 12abc 5 --bogus <empty> EXIT 2
  STDOUT "5 \\(0x00000005\\)\n${block_5}"
  STDERR "vantle-errinfo: \"12abc\": not a decimal number
vantle-errinfo: \"--bogus\": unknown option (see --help)
vantle-errinfo: \"\": empty argument
")
# After --, everything is a code, even what looks like an option.
check(double_dash ARGS -- -1 --json EXIT 2 STDOUT "-1 \\(0xFFFFFFFF\\)\n.*"
  STDERR "vantle-errinfo: \"--json\": ${unknown}\n")

# ---------------------------------------------------------------------------
# JSON: an object for one input, an array for several, valid for every input.

check(json_object ARGS --json 0x80070005)
expect_json(json_object "0x80070005" GET input)
expect_json(json_object "hresult" GET best kind)
expect_json(json_object "E_ACCESSDENIED" GET best names 0)
expect_json(json_object "system" GET category)
expect_json(json_object 5 GET value)
expect_json(json_object "0x80070005" GET hresult)
expect_json(json_object "ERROR_ACCESS_DENIED" GET name)
expect_json(json_object "STRING" TYPE message)
expect_json(json_object "generic" GET condition category)
expect_json(json_object 13 GET condition value)
expect_json(json_object "EACCES" GET condition name)
expect_json(json_object "permission_denied" GET condition enumerator)
expect_json(json_object "STRING" TYPE condition message)
expect_json(json_object 2 LENGTH readings)
expect_json(json_object "hresult" GET readings 0 kind)
expect_json(json_object 2147942405 GET readings 0 code)
expect_json(json_object "0x80070005" GET readings 0 hex)
expect_json(json_object "E_ACCESSDENIED" GET readings 0 names 0)
expect_json(json_object "failure" GET readings 0 severity)
expect_json(json_object "OFF" GET readings 0 customer)
expect_json(json_object "OFF" GET readings 0 n)
expect_json(json_object 7 GET readings 0 facility)
expect_json(json_object "FACILITY_WIN32" GET readings 0 facility_name)
expect_json(json_object 5 GET readings 0 code_field)
expect_json(json_object 5 GET readings 0 win32)
expect_json(json_object "NULL" TYPE readings 0 ntstatus)
expect_json(json_object "win32" GET readings 1 kind)
expect_json(json_object "EACCES" GET readings 1 condition name)

check(json_ntstatus ARGS --json 0xC0000005)
expect_json(json_ntstatus "ntstatus" GET readings 0 kind)
expect_json(json_ntstatus "error" GET readings 0 severity)
expect_json(json_ntstatus "STRING" TYPE readings 0 message)
# The system's translation on Windows, its recorded answers elsewhere.
expect_json(json_ntstatus 998 GET readings 0 win32)
# A status the system has no Win32 code for: its answer, 317, is none.
check(json_untranslated ARGS --json 0xC01E0000)
expect_json(json_untranslated "NULL" TYPE readings 0 win32)
expect_json(json_untranslated "STRING" TYPE readings 0 win32_note)

# --search: every code whose names or text hold all the words, best match
# first; --list TABLE: a table. A search without a hit says so on stderr
# and exits with 1.
check(search ARGS --search USERNOTFOUND STDOUT "search \"USERNOTFOUND\": 1 code
0x000008AD  netmsg    NERR_UserNotFound  ${line}\n")
check(search_json ARGS --json --search access denied)
expect_json(search_json "access denied" GET input)
expect_json(search_json "access" GET search 0)
expect_json(search_json "win32" GET hits 0 kind)
expect_json(search_json 5 GET hits 0 code)
expect_json(search_json "ERROR_ACCESS_DENIED" GET hits 0 names 0)
expect_json(search_json "ERROR_ACCESS_DENIED" GET best names 0)
check(search_ranked ARGS --search timeout STDOUT "search \"timeout\": [0-9]+ codes, best match first\n.*WSAETIMEDOUT.*")
check(search_nothing ARGS --json --search zzzqqq EXIT 1
  STDERR "vantle-errinfo: no code matches \"zzzqqq\"\n")
expect_json(search_nothing 0 GET count)
expect_json(search_nothing 0 LENGTH hits)
expect_json(search_nothing "NULL" TYPE best)
check(search_nothing_text ARGS --search zzzqqq EXIT 1 NO_STDOUT
  STDERR "vantle-errinfo: no code matches \"zzzqqq\"\n")
# Two searches: two elements, each holding its hits.
check(two_searches ARGS --json --search=pipe --search usernotfound)
expect_json(two_searches 2 LENGTH)
expect_json(two_searches "pipe" GET 0 input)
expect_json(two_searches 1 GET 1 count)
expect_json(two_searches "NERR_UserNotFound" GET 1 hits 0 names 0)
# Words without a code are a search, and say so.
check(plain_words ARGS access denied
  STDOUT "\"access denied\": no code in it, so a search of names and texts: [0-9]+ codes, best match first\n0x00000005  win32     ERROR_ACCESS_DENIED  .*")
check(plain_words_without_hit ARGS xyzzy plugh EXIT 1 NO_STDOUT
  STDERR "vantle-errinfo: no code in \"xyzzy plugh\", nor a code whose name or text holds its words\n")
# Numbers that are ids, addresses, sizes, handles and registers are no
# codes: the line is a search, which finds nothing.
foreach(case IN ITEMS "pid 0x5 started" "process id 0x00000102"
    "size 0x00000057 bytes" "at address 0x00000020" "handle 0x00000006 closed"
    "ESP=0x0012FF80 EAX=0x00000000" "read 0x80000000 bytes")
  check("not_a_code ${case}" ARGS -- "${case}" EXIT 1 NO_STDOUT
    STDERR "vantle-errinfo: no code in \"${case}\", nor a code whose name or text holds its words\n")
endforeach()
check(crash_line ARGS --json -- "Unhandled exception at 0x77A1D9E4 (ntdll.dll): 0xC0000005: Access violation reading location 0x00000000.")
expect_json(crash_line "OBJECT" TYPE)
expect_json(crash_line "0xC0000005" GET matched)
expect_json(crash_line "STATUS_ACCESS_VIOLATION" GET best names 0)
# A small exit code is read as the number alone; "#5" is 5.
check(small_exit_code ARGS --json -- "exit code 1")
expect_json(small_exit_code "win32" GET best kind)
expect_json(small_exit_code "ERROR_INVALID_FUNCTION" GET best names 0)
check(numbered_error ARGS --json -- "error #5")
expect_json(numbered_error "5" GET matched)
expect_json(numbered_error "ERROR_ACCESS_DENIED" GET best names 0)
# --json --list TABLE: an array as long as the table, the same rows as the
# text form.
check(list_netmsg_text ARGS --list netmsg)
string(REGEX MATCHALL "\n" netmsg_rows "${out}")
list(LENGTH netmsg_rows netmsg_count)
check(list_netmsg_json ARGS --json --list NETMSG)
expect_json(list_netmsg_json ${netmsg_count} LENGTH)
expect_json(list_netmsg_json "netmsg" GET 0 kind)
check(search_without_words ARGS --search EXIT 2 NO_STDOUT
  STDERR "vantle-errinfo: \"--search\": needs one or more words\n")
check(list_ntstatus ARGS --list ntstatus
  STDOUT "0x00000000  ntstatus  STATUS_SUCCESS, STATUS_WAIT_0  ${line}\n.*\n0xC0000005  ntstatus  STATUS_ACCESS_VIOLATION  ${line}\n.*")
# Bug checks: their own table, read only where labelled, with no view of the
# library (a bug check code is no error code).
check(list_bugcheck ARGS --list bugcheck
  STDOUT "0x00000000  bugcheck  UNDEFINED_BUG_CODE  ${line}\n.*\n0x0000007E  bugcheck  SYSTEM_THREAD_EXCEPTION_NOT_HANDLED  ${line}\n.*")
if(out MATCHES "BUGCHECK_MESSAGE_INTRO")
  fail(list_bugcheck "a message id of bugcodes.h is listed as a bug check")
endif()
foreach(input IN ITEMS "STOP: 0x0000007E" "bugcheck 0x7E")
  check("bugcheck_${input}" ARGS "${input}" STDOUT "0x[0-9A-F]+( \\(0x0000007E\\))?
  in${key_gap}\"${input}\"
  bugcheck${key_gap}0x0000007E SYSTEM_THREAD_EXCEPTION_NOT_HANDLED
  family${key_gap}bug checks, in bugcodes.h
  message${key_gap}${line}
")
endforeach()
check(bugcheck_apart ARGS bugcheck 0x7E STDOUT ".*  bugcheck${key_gap}0x0000007E SYSTEM_THREAD_EXCEPTION_NOT_HANDLED\n.*")
check(list_ras ARGS --list ras STDOUT ".*\n0x000002B3  ras       ERROR_AUTHENTICATION_FAILURE  ${line}\n.*")
# A well-known code that no header names: known, with where it is
# documented.
check(well_known_code ARGS 0xE06D7363 STDOUT "0xE06D7363
  ntstatus${key_gap}0xE06D7363 \\(no name\\)
  documented${key_gap}at https://${line}
  message${key_gap}${line}
.*")
check(list_bad_table ARGS --list=errors EXIT 2
  STDERR "vantle-errinfo: --list \"errors\": not a table (win32, netmsg, ras, hresult, ntstatus, bugcheck)\n")

check(json_array ARGS 5 --json 12abc EACCES 12345 EXIT 2
  STDERR "vantle-errinfo: \"12abc\": not a decimal number\n")
expect_json(json_array 4 LENGTH)
expect_json(json_array "5" GET 0 input)
expect_json(json_array "12abc" GET 1 input)
expect_json(json_array "not a decimal number" GET 1 error)
expect_json(json_array "generic" GET 2 category)
expect_json(json_array 8 LENGTH 2 codes)
expect_json(json_array 10013 GET 2 codes 7 value)
expect_json(json_array "WSAEACCES" GET 2 codes 7 name)
expect_json(json_array "NULL" TYPE 3 name)
expect_json(json_array "system" GET 3 condition category)
expect_json(json_array 12345 GET 3 condition value)

# Quotes, backslashes and control characters in an input come out escaped,
# and read back as they went in.
set(awkward "a\"b\\c\r\n\td")
check(json_escapes ARGS --json "${awkward}" EXIT 2
  STDERR "vantle-errinfo: \"a\\\"b\\\\c\\r\\n\\td\": ${unknown}\n")
expect_json(json_escapes "${awkward}" GET input)
if(NOT raw_out MATCHES "\"a\\\\\"b\\\\\\\\c\\\\r\\\\n\\\\td\"")
  fail(json_escapes "input not escaped as a\\\"b\\\\c\\r\\n\\td")
endif()
if(NOT EMULATOR)
  # Bytes above 0x7F: valid UTF-8 as its characters, other bytes as the
  # ISO-8859-1 characters of the bytes. Under an emulator the host's and the
  # program's code pages would both have a say in what arrives. A word that
  # is no code is searched for.
  string(ASCII 233 e_acute)
  check(json_high_byte ARGS --json "caf${e_acute}" EXIT 1
    STDERR "vantle-errinfo: no code in \"caf${e_acute}\", nor a code whose name or text holds its words\n")
  if(NOT out MATCHES "\"input\": \"caf\\\\u00e9\"")
    fail(json_high_byte "byte 0xE9 not written as \\u00e9")
  endif()
  string(ASCII 195 169 utf8_e_acute)
  check(json_utf8 ARGS --json "123${utf8_e_acute}" EXIT 2
    STDERR "vantle-errinfo: \"123${utf8_e_acute}\": not a decimal number\n")
  if(NOT out MATCHES "\"input\": \"123\\\\u00e9\"")
    fail(json_utf8 "UTF-8 e acute not written as \\u00e9")
  endif()
endif()

if(EMULATOR)
  # The system's texts in a code page other than Latin-1 (1251 for Russian):
  # real characters in JSON, not the code page's bytes read as ISO-8859-1.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LANG=ru_RU.UTF-8
      LC_ALL=ru_RU.UTF-8 ${EMULATOR} ${ERRINFO} --json 5
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL "0" OR
     NOT out MATCHES "\"best\": {[^}]*\"message\": \"\\\\u04[0-9a-f][0-9a-f]")
    fail(russian_code_page "expected the text of 5 in Cyrillic characters")
  endif()
  if(out MATCHES "\\\\u00[c-f][0-9a-f]")
    fail(russian_code_page "bytes of the code page written as Latin-1")
  endif()
  # The runtime has no text for the socket conditions: the tool's own.
  check(own_text_of_a_socket_condition ARGS --json --generic 9909)
  expect_json(own_text_of_a_socket_condition "vantle-errinfo" GET condition message_source)
  expect_json(own_text_of_a_socket_condition
    "The other end broke the connection off" GET message)
  check(own_text_in_the_text_form ARGS 10054
    STDOUT ".*\n  condition${key_gap}generic 9909 ECONNRESET \\(connection_reset\\): The other end broke the connection off \\(vantle-errinfo's own text: the runtime has none\\)\n.*")
else()
  # Where the runtime has a text for it, that one.
  check(runtime_text_of_a_socket_condition ARGS --json --generic 9909)
  if(out MATCHES "message_source")
    fail(runtime_text_of_a_socket_condition "the tool's text where the runtime has one")
  endif()
endif()

# The best reading in JSON: "best" holds the answer's text, whatever the
# library's view says.
check(json_best ARGS --json 0xC0000005)
expect_json(json_best "ntstatus" GET best kind)
expect_json(json_best "0xC0000005" GET best hex)
expect_json(json_best "STATUS_ACCESS_VIOLATION" GET best names 0)
expect_json(json_best "STRING" TYPE best message)
check(json_line ARGS --json "Exception code: 0xc0000005")
expect_json(json_line "Exception code: 0xc0000005" GET input)
expect_json(json_line "0xc0000005" GET matched)
expect_json(json_line "STATUS_ACCESS_VIOLATION" GET best names 0)

# ---------------------------------------------------------------------------
# --scan: a log on standard input, line by line; each line that holds codes
# with its number, and each code with its best reading.

string(ASCII 1 soh)
string(REPEAT "x" 3000 long_run)
set(log_file ${CMAKE_CURRENT_BINARY_DIR}/errinfo_scan_input.log)
file(WRITE ${log_file} "2026-12-24 08:49:16 service started, pid 4321
Exception code: 0xc0000005 at 0x00007FF6A3B2C4D0
[WinError 5] Access is denied
nothing here but 10.0.19041 and {6B29FC40-CA47-1067-B31D-00DD010662DA}
${long_run} hr=0x8007000E${soh}errno 13
1,2,3
  1024  2048  4096
1700000000 5
")
# scan_log(<name> <arguments>...): runs the program on the log as its input.
function(scan_log name)
  execute_process(COMMAND ${EMULATOR} ${ERRINFO} ${ARGN}
    INPUT_FILE ${log_file}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\r\n" "\n" out "${out}")
  foreach(result IN ITEMS rc out err)
    set(${result} "${${result}}" PARENT_SCOPE)
  endforeach()
endfunction()
scan_log(scan --scan)
if(NOT rc STREQUAL "0" OR NOT err STREQUAL "" OR NOT out MATCHES
    "^2: Exception code: 0xc0000005 at 0x00007FF6A3B2C4D0
    0xc0000005  ntstatus 0xC0000005 STATUS_ACCESS_VIOLATION  [^\n]+
3: \\[WinError 5\\] Access is denied
    5  win32 0x00000005 ERROR_ACCESS_DENIED  [^\n]+
5: x+ hr=0x8007000E\\\\x01errno 13
    0x8007000E  hresult 0x8007000E E_OUTOFMEMORY, [^\n]+
    13  generic 13 EACCES, permission_denied  [^\n]+
$")
  fail(scan "expected lines 2, 3 and 5 with their codes, exit status 0")
endif()
scan_log(scan_json --scan --json)
string(REGEX MATCHALL "[^\n]+" objects "${out}")
list(LENGTH objects count)
if(NOT rc STREQUAL "0" OR NOT count EQUAL 4)
  fail(scan_json "expected 4 JSON lines and exit status 0")
else()
  list(GET objects 0 first)
  list(GET objects 3 last)
  set(out "${first}")
  expect_json(scan_json 2 GET line)
  expect_json(scan_json "0xc0000005" GET matched)
  expect_json(scan_json "0xC0000005" GET hex)
  expect_json(scan_json "STATUS_ACCESS_VIOLATION" GET names 0)
  expect_json(scan_json "STRING" TYPE message)
  set(out "${last}")
  expect_json(scan_json 5 GET line)
  expect_json(scan_json "generic" GET kind)
  expect_json(scan_json "EACCES" GET names 0)
endif()
file(WRITE ${log_file} "no code in this log\n")
scan_log(scan_nothing --scan)
if(NOT rc STREQUAL "1" OR NOT out STREQUAL "" OR
   NOT err MATCHES "^vantle-errinfo: no code found\r?\n$")
  fail(scan_nothing "expected exit status 1 and a line on stderr")
endif()
# A line longer than the 1 MiB piece the log is read in keeps its number and
# its codes their columns; a code cut by a piece's end is none.
string(REPEAT "x" 1048571 long_line)  # 2^20 - 5 bytes
file(WRITE ${log_file} "${long_line} 0x80070005 E_FAIL\nerrno 13\n")
scan_log(scan_long_line --scan --json)
string(REGEX MATCHALL "[^\n]+" objects "${out}")
list(LENGTH objects count)
if(NOT rc STREQUAL "0" OR NOT count EQUAL 2)
  fail(scan_long_line "expected 2 JSON lines and exit status 0")
else()
  list(GET objects 0 out)
  expect_json(scan_long_line 1 GET line)
  expect_json(scan_long_line 1048584 GET column)
  expect_json(scan_long_line "E_FAIL" GET matched)
  list(GET objects 1 out)
  expect_json(scan_long_line 2 GET line)
  expect_json(scan_long_line 7 GET column)
endif()
check(scan_missing_file ARGS --scan no-such-file.log EXIT 2 NO_STDOUT
  STDERR "vantle-errinfo: \"no-such-file.log\": cannot open it\n")
check(scan_and_a_search ARGS --scan --search pipe EXIT 2 NO_STDOUT
  STDERR "vantle-errinfo: --scan reads files, and takes no --generic, --search or --list\n")

# ---------------------------------------------------------------------------
# --list, --help, --version.

check(list_of_no_table ARGS --list errors EXIT 2 NO_STDOUT
  STDERR "vantle-errinfo: --list \"errors\": not a table (win32, netmsg, ras, hresult, ntstatus, bugcheck)\n")
check(list ARGS --list STDOUT "code +name +generic +errno +enumerator
0 +ERROR_SUCCESS +0 +- +success
.*
5 +ERROR_ACCESS_DENIED +13 +EACCES +permission_denied
.*
995 +ERROR_OPERATION_ABORTED +9927 +- +operation_aborted
.*
10065 +WSAEHOSTUNREACH +9911 +EHOSTUNREACH +host_unreachable
")
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines length)
if(NOT length EQUAL 76)
  fail(list "${length} lines, expected a header and 75 rows")
endif()

check(list_json ARGS --json --list)
expect_json(list_json 75 LENGTH)
expect_json(list_json "0" GET 0 input)
expect_json(list_json "WSAEHOSTUNREACH" GET 74 name)
expect_json(list_json "generic" GET 74 condition category)
# Each row has the readings of its code, as when it is asked alone.
expect_json(list_json 4 LENGTH 0 readings)
expect_json(list_json "win32" GET 0 readings 0 kind)
expect_json(list_json "S_OK" GET 0 readings 2 names 2)
expect_json(list_json "win32" GET 74 readings 0 kind)

check(help ARGS --help STDOUT "Usage: vantle-errinfo .*Examples:\n.*Exit status:\n  0 .*\n  3  the output could not be written\n  4  memory ran out\n")
check(help_with_a_bad_option ARGS --bogus -h EXIT 2
  STDOUT "Usage: vantle-errinfo .*"
  STDERR "vantle-errinfo: \"--bogus\": unknown option (see --help)\n")
check(version ARGS --version STDOUT "vantle-errinfo [0-9]+\\.[0-9]+\\.[0-9]+\n")

# ---------------------------------------------------------------------------
# Output that cannot be written is an error, exit status 3, small or large
# (a large one bypasses the stream's buffer).

if(NOT EMULATOR AND EXISTS /dev/full)
  foreach(arguments IN ITEMS "5" "--list" "--json;--list")
    execute_process(COMMAND ${ERRINFO} ${arguments}
      OUTPUT_FILE /dev/full RESULT_VARIABLE rc ERROR_VARIABLE err)
    set(out "")
    if(NOT rc STREQUAL "3" OR
       NOT err STREQUAL "vantle-errinfo: cannot write the output\n")
      fail("full_device ${arguments}" "exit status ${rc}, expected 3 and the write error")
    endif()
  endforeach()
  # --scan of an endless log stops at the first write that fails, whether
  # the output is full or a closed pipe (SIGPIPE ignored). The timeout only
  # ends a scan that would otherwise never stop.
  find_program(yes_program yes)
  if(yes_program)
    execute_process(COMMAND ${yes_program} hr=0x80070005
      COMMAND ${ERRINFO} --scan
      OUTPUT_FILE /dev/full RESULTS_VARIABLE results ERROR_VARIABLE err
      TIMEOUT 120)
    list(GET results 1 rc)
    set(out "")
    if(NOT rc STREQUAL "3" OR
       NOT err MATCHES "vantle-errinfo: cannot write the output\n")
      fail(scan_full_device "exit status ${rc}, expected 3 and the write error")
    endif()
    execute_process(COMMAND ${yes_program} hr=0x80070005
      COMMAND sh -c "trap '' PIPE; exec \"$0\" --scan" ${ERRINFO}
      COMMAND head -n 1
      OUTPUT_VARIABLE out RESULTS_VARIABLE results ERROR_VARIABLE err
      TIMEOUT 120)
    list(GET results 1 rc)
    if(NOT rc STREQUAL "3" OR NOT out STREQUAL "1: hr=0x80070005\n" OR
       NOT err MATCHES "vantle-errinfo: cannot write the output\n")
      fail(scan_closed_pipe "exit status ${rc}, expected 3 and the write error")
    endif()
  endif()
endif()
