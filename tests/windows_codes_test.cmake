# The generated tables of Windows codes against their sources, in one of
# three modes (STEP):
#   regenerate  runs the generator on the headers (HEADERS) and data/texts
#               and compares its output with the committed data/generated
#   compiler    has the mingw-w64 compiler (COMPILER) check every name's
#               value and sign as the generator read them, by compiling the
#               static_asserts the generator writes
#   errors      runs the generator on texts (and a table of well-known codes)
#               with faults and wants each named
# PYTHON, GENERATOR, SOURCE_DIR, WORK_DIR and HEADERS are set by the caller.
# Without the headers the test is skipped (see SKIP_REGULAR_EXPRESSION).

# expect_failure(<name> <expected> <argument>...): the generator, run with
# the headers, the arguments and an output folder of its own, fails and says
# <expected> on stderr.
function(expect_failure name expected)
  execute_process(
    COMMAND "${PYTHON}" "${GENERATOR}" --include "${HEADERS}" ${ARGN}
      --out "${WORK_DIR}/${name}_out"
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  string(FIND "${err}" "${expected}" found)
  if(rc EQUAL 0 OR found EQUAL -1)
    message(SEND_ERROR "${name}: exit status ${rc}, stderr:\n${err}\n"
      "expected a failure that says: ${expected}")
  endif()
endfunction()

if(NOT EXISTS "${HEADERS}/winerror.h")
  message(STATUS "skipped: no mingw-w64 headers in ${HEADERS}")
  return()
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# The version of the headers at hand and of those the tables came from.
set(headers_version unknown)
if(EXISTS "${HEADERS}/_mingw_mac.h")
  file(STRINGS "${HEADERS}/_mingw_mac.h" version_defines
    REGEX "^#define __MINGW64_VERSION_(MAJOR|MINOR|BUGFIX) +[0-9]+")
  set(parts "")
  foreach(part MAJOR MINOR BUGFIX)
    foreach(define IN LISTS version_defines)
      if(define MATCHES "__MINGW64_VERSION_${part} +([0-9]+)")
        list(APPEND parts ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endforeach()
  list(LENGTH parts count)
  if(count EQUAL 3)
    string(REPLACE ";" "." headers_version "${parts}")
  endif()
endif()
set(tables_version unknown)
file(STRINGS "${SOURCE_DIR}/data/generated/windows_codes.hpp" version_line
  REGEX "^// mingw-w64 headers version " LIMIT_COUNT 1)
if(version_line MATCHES "version ([^ ]+)$")
  set(tables_version ${CMAKE_MATCH_1})
endif()
# The project's texts name codes of the tables' headers, which other headers
# may not define: against those, the names' values are checked without the
# texts.
set(texts "${SOURCE_DIR}/data/texts")
if(NOT headers_version STREQUAL tables_version)
  set(texts "${WORK_DIR}/no_texts")
  file(MAKE_DIRECTORY "${texts}")
endif()

if(STEP STREQUAL "regenerate")
  # Tables made from other headers than these cannot come out the same: say
  # so and compare nothing (the compiler's check still runs).
  if(NOT headers_version STREQUAL tables_version)
    message(STATUS "skipped: the committed tables come from the mingw-w64 "
      "headers ${tables_version}, those in ${HEADERS} are ${headers_version}")
    return()
  endif()
  execute_process(
    COMMAND "${PYTHON}" "${GENERATOR}" --include "${HEADERS}"
      --texts "${SOURCE_DIR}/data/texts" --out "${WORK_DIR}"
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the generator failed (${rc}):\n${err}")
  endif()
  foreach(file IN ITEMS windows_texts.hpp windows_codes.hpp windows_status_texts.hpp)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
      "${WORK_DIR}/${file}" "${SOURCE_DIR}/data/generated/${file}"
      RESULT_VARIABLE differs)
    if(differs)
      message(SEND_ERROR "data/generated/${file} is not what the generator "
        "makes of the headers and data/texts; run "
        "scripts/generate_windows_codes.py and commit its output (a fresh "
        "copy: ${WORK_DIR}/${file})")
    endif()
  endforeach()

elseif(STEP STREQUAL "compiler")
  set(asserts "${WORK_DIR}/windows_codes_asserts.cpp")
  execute_process(
    COMMAND "${PYTHON}" "${GENERATOR}" --include "${HEADERS}"
      --texts "${texts}" --out "${WORK_DIR}"
      --asserts "${asserts}"
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the generator failed (${rc}):\n${err}")
  endif()
  file(STRINGS "${asserts}" checks REGEX "^VANTLE_CHECK\\(")
  list(LENGTH checks count)
  if(count LESS 5000)
    message(FATAL_ERROR "only ${count} names checked")
  endif()
  # The headers that cannot share a translation unit are parts of their own;
  # the file says how many parts there are. A batch of parts compiles at
  # once (the commands of one execute_process run side by side).
  file(STRINGS "${asserts}" parts_line REGEX "^// parts: [0-9]+$")
  string(REGEX REPLACE "^// parts: " "" parts "${parts_line}")
  if(NOT parts GREATER 0)
    message(FATAL_ERROR "${asserts} does not say how many parts it has")
  endif()
  set(part 1)
  while(part LESS_EQUAL parts)
    set(commands "")
    set(batch "")
    foreach(k RANGE 7)
      if(part LESS_EQUAL parts)
        list(APPEND commands COMMAND "${COMPILER}" -std=c++17 -fsyntax-only
          -DPART=${part} -isystem "${HEADERS}" "${asserts}")
        list(APPEND batch ${part})
        math(EXPR part "${part} + 1")
      endif()
    endforeach()
    execute_process(${commands} RESULTS_VARIABLE results ERROR_VARIABLE err)
    foreach(result batch_part IN ZIP_LISTS results batch)
      if(NOT result EQUAL 0)
        message(SEND_ERROR "the compiler disagrees with the generator "
          "(part ${batch_part}):\n${err}")
      endif()
    endforeach()
  endwhile()
  message(STATUS "${count} names checked by ${COMPILER}")

elseif(STEP STREQUAL "errors")
  # Each case: a texts file, and what stderr must hold.
  set(cases
    "unknown_name|NOT_A_HEADER_NAME  Some text.|NOT_A_HEADER_NAME is not a name the headers define"
    "second_text|ERROR_SUCCESS  One text.\nNO_ERROR  Another text.|NO_ERROR: a second text for win32 0x00000000 (the first is ERROR_SUCCESS's"
    "no_full_stop|ERROR_SUCCESS  No full stop|ERROR_SUCCESS: the text does not end with a full stop"
    "no_text|ERROR_SUCCESS|not NAME, spaces, then a text"
    "control|ERROR_SUCCESS  A\ttab.|ERROR_SUCCESS: the text holds a control character")
  foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 content)
    list(GET case 2 expected)
    set(texts "${WORK_DIR}/${name}")
    file(MAKE_DIRECTORY "${texts}")
    file(WRITE "${texts}/a.txt" "# a comment\n\n${content}\n")
    expect_failure(${name} "${expected}" --texts "${texts}")
    if(EXISTS "${WORK_DIR}/${name}_out")
      message(SEND_ERROR "${name}: the generator wrote tables from bad texts")
    endif()
  endforeach()
  # The project's table of well-known codes takes only codes no header names.
  set(cases
    "header_name|hresult 0x80990001 E_FAIL https://example.org/a Text.|E_FAIL is a name the headers define (winerror.h)"
    "named_value|hresult 0x80004005 X_E_OWN https://example.org/a Text.|the headers name hresult 0x80004005 already (E_FAIL)"
    "no_source|hresult 0x80990001 X_E_OWN Text.|not TABLE 0xVALUE NAME-or-- SOURCE TEXT"
    "no_table|errors 0x80990001 X_E_OWN https://example.org/a Text.|no table errors")
  foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 content)
    list(GET case 2 expected)
    file(WRITE "${WORK_DIR}/${name}.txt" "# a comment\n${content}\n")
    expect_failure(${name} "${expected}" --texts "${WORK_DIR}/no_texts"
      --well-known "${WORK_DIR}/${name}.txt")
  endforeach()
  # Two tables may each have a text for one value: ERROR_SUCCESS, S_OK.
  set(texts "${WORK_DIR}/two_tables")
  file(MAKE_DIRECTORY "${texts}")
  file(WRITE "${texts}/a.txt" "ERROR_SUCCESS  Win32 text.\nS_OK  HRESULT text.\n")
  execute_process(
    COMMAND "${PYTHON}" "${GENERATOR}" --include "${HEADERS}"
      --texts "${texts}" --out "${WORK_DIR}/two_tables_out"
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "two_tables: exit status ${rc}:\n${err}")
  endif()
else()
  message(FATAL_ERROR "unknown STEP ${STEP}")
endif()
