# Fails unless the man page (MAN_PAGE, as the build writes it) names what
# `vantle-errinfo --help` (ERRINFO) names:
#   - the same options: the tags of the man page's OPTIONS section against
#     the option column of --help's "Options:" (each line that starts with
#     two spaces and a dash);
#   - the same tables of --list TABLE: the tags of its TABLES section against
#     every word that the tool accepts as --list=WORD, of the words in
#     --help's --list TABLE entry, in the tool's refusal of a table it does
#     not know, and in those tags;
#   - the same exit statuses: the tags of its EXIT STATUS section against
#     the numbers of --help's "Exit status:".
# A tag is the line after a .TP. With GROFF, the page must also format
# without a warning.

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

foreach(setting ERRINFO MAN_PAGE)
  if(NOT EXISTS "${${setting}}")
    fail("${setting} \"${${setting}}\" does not exist")
  endif()
endforeach()

execute_process(COMMAND "${ERRINFO}" --help
  OUTPUT_VARIABLE help RESULT_VARIABLE failed)
if(failed)
  fail("${ERRINFO} --help failed (${failed})")
endif()
file(READ "${MAN_PAGE}" page)

# Lines as a list: the texts hold no semicolons or brackets that matter here.
function(lines_of text result)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The tags of the man page's section NAME, with the roff markup taken off.
function(man_tags name result)
  lines_of("${page}" page_lines)
  set(in_section OFF)
  set(after_tp OFF)
  set(tags "")
  foreach(line IN LISTS page_lines)
    if(line MATCHES "^\\.SH +\"?([^\"]*)\"?$")
      if(CMAKE_MATCH_1 STREQUAL name)
        set(in_section ON)
      else()
        set(in_section OFF)
      endif()
    elseif(in_section AND line MATCHES "^\\.TP")
      set(after_tp ON)
    elseif(after_tp)
      set(after_tp OFF)
      string(REGEX REPLACE "^\\.[A-Z]+ *" "" line "${line}")
      string(REGEX REPLACE "\\\\f[BIRP]|\\\\c|\\\\&|\"" "" line "${line}")
      string(REPLACE "\\-" "-" line "${line}")
      list(APPEND tags "${line}")
    endif()
  endforeach()
  if(NOT tags)
    fail("the man page has no tags in a section ${name}")
  endif()
  set(${result} "${tags}" PARENT_SCOPE)
endfunction()

# The options in a list of texts: each word that starts with a dash, up to
# an equals sign.
function(options_in texts result)
  set(options "")
  foreach(text IN LISTS texts)
    string(REGEX REPLACE "[ ,()]+" ";" words "${text}")
    foreach(word IN LISTS words)
      if(word MATCHES "^(--?[A-Za-z][-A-Za-z]*|--)(=.*)?$")
        list(APPEND options "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES options)
  list(SORT options)
  set(${result} "${options}" PARENT_SCOPE)
endfunction()

function(first_words texts result)
  set(words "")
  foreach(text IN LISTS texts)
    if(text MATCHES "^([^ ]+)")
      list(APPEND words "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES words)
  list(SORT words)
  set(${result} "${words}" PARENT_SCOPE)
endfunction()

function(expect_same what from_help from_page)
  if(NOT from_help STREQUAL from_page)
    set(missing ${from_help})
    set(extra ${from_page})
    if(from_page)
      list(REMOVE_ITEM missing ${from_page})
    endif()
    if(from_help)
      list(REMOVE_ITEM extra ${from_help})
    endif()
    foreach(list from_help from_page missing extra)
      string(REPLACE ";" " " ${list} "${${list}}")
    endforeach()
    fail("the man page ${MAN_PAGE} and vantle-errinfo --help differ in ${what}:\n"
      "  --help:    ${from_help}\n  man page:  ${from_page}\n"
      "  missing from the man page: ${missing}\n"
      "  only in the man page:      ${extra}\n"
      "Update docs/vantle-errinfo.1.in.")
  endif()
  string(REPLACE ";" " " from_page "${from_page}")
  message(STATUS "${what}: ${from_page}")
endfunction()

# The sections of --help: "Options:" up to "Exit status:", and that to the
# end.
lines_of("${help}" help_lines)
set(section "")
set(option_column "")
set(list_table_entry "")
set(in_list_table OFF)
set(help_statuses "")
foreach(line IN LISTS help_lines)
  if(line MATCHES "^[A-Z][a-z ]*:$")
    set(section "${line}")
  elseif(section STREQUAL "Options:" AND line MATCHES "^  (-[^ ]*( [^ ]+)*)")
    list(APPEND option_column "${CMAKE_MATCH_1}")
    if(CMAKE_MATCH_1 MATCHES "^--list [A-Z]")
      set(in_list_table ON)
      list(APPEND list_table_entry "${line}")
    else()
      set(in_list_table OFF)
    endif()
  elseif(section STREQUAL "Options:" AND in_list_table)
    list(APPEND list_table_entry "${line}")
  elseif(section STREQUAL "Exit status:" AND line MATCHES "^  ([0-9]+)  ")
    list(APPEND help_statuses "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT option_column OR NOT help_statuses OR NOT list_table_entry)
  fail("no \"Options:\", --list TABLE entry or \"Exit status:\" found in "
    "vantle-errinfo --help:\n${help}")
endif()

options_in("${option_column}" help_options)
man_tags("OPTIONS" option_tags)
options_in("${option_tags}" page_options)
expect_same("options" "${help_options}" "${page_options}")

list(SORT help_statuses)
man_tags("EXIT STATUS" status_tags)
first_words("${status_tags}" page_statuses)
expect_same("exit statuses" "${help_statuses}" "${page_statuses}")

# The tables: every candidate word that the tool takes after --list=.
man_tags("TABLES" table_tags)
first_words("${table_tags}" page_tables)
execute_process(COMMAND "${ERRINFO}" --list=no-such-table
  OUTPUT_QUIET ERROR_VARIABLE refusal RESULT_VARIABLE refused)
if(NOT refused EQUAL 2)
  fail("vantle-errinfo --list=no-such-table exits with ${refused}, not 2")
endif()
string(JOIN " " candidate_text ${list_table_entry} "${refusal}")
string(REGEX MATCHALL "[a-z][a-z0-9]*" candidates "${candidate_text}")
list(APPEND candidates ${page_tables})
list(REMOVE_DUPLICATES candidates)
set(help_tables "")
foreach(word IN LISTS candidates)
  execute_process(COMMAND "${ERRINFO}" --list=${word}
    OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed)
    list(APPEND help_tables "${word}")
  endif()
endforeach()
list(SORT help_tables)
expect_same("tables of --list TABLE" "${help_tables}" "${page_tables}")

if(GROFF)
  execute_process(COMMAND "${GROFF}" -man -ww -z "${MAN_PAGE}"
    ERROR_VARIABLE warnings RESULT_VARIABLE failed)
  if(failed OR NOT warnings STREQUAL "")
    fail("groff formats ${MAN_PAGE} with warnings (${failed}):\n${warnings}")
  endif()
endif()
