# Runs a Windows program under Wine with Wine's exception trace on and fails
# on an access violation anywhere in it. Wine's loader catches a fault in a
# DLL's teardown (DllMain, or a static destructor that the runtime runs on
# unload or at exit), and the process still exits with 0: its status alone
# shows nothing.
#
# Settings: PROGRAM; "|"-separated lists ARGS and EMULATOR; MODULE, the file
# name of a module whose load the trace must show (that the trace reached
# Wine, and covered the part under test); with UNLOADED set, the trace must
# show as many unloads of MODULE as loads.
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" arguments "${ARGS}")
get_filename_component(program_name "${PROGRAM}" NAME)

# seh: every exception that Wine dispatches, with its code; loaddll: every
# module loaded and unloaded.
set(ENV{WINEDEBUG} "+seh,+loaddll")
execute_process(COMMAND ${emulator} ${PROGRAM} ${arguments}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE trace)
# One line of text per list item below: no semicolons.
string(REPLACE ";" "," trace "${trace}")
string(REPLACE ";" "," output "${output}")

string(REPLACE "|" " " command_line "${program_name}|${ARGS}")
string(STRIP "${command_line}" command_line)

function(fail what)
  string(LENGTH "${output}" length)
  if(length GREATER 4000)
    math(EXPR from "${length} - 4000")
    string(SUBSTRING "${output}" ${from} -1 output)
  endif()
  message(FATAL_ERROR "${command_line}: ${what}\n--- its output (end) ---\n${output}")
endfunction()

if(NOT status EQUAL 0)
  fail("exit status ${status}")
endif()

# An access violation is traced as
#   0108:trace:seh:dispatch_exception code=c0000005 flags=0 addr=...
#   0108:warn:seh:dispatch_exception EXCEPTION_ACCESS_VIOLATION exception (code=c0000005) raised
# followed by the handlers called and the unwinding, with the same code. A
# register that happens to hold the value ("ecx=c0000005") is no code. Other
# exceptions are left alone: a clean run raises some (the C++ exceptions that
# the 64-bit runtime throws as Windows exceptions), and traces setjmp.
string(REGEX MATCHALL "[^\n]*:seh:[^\n]*[ (]code=c0000005[^\n]*" violations "${trace}")
string(REGEX MATCHALL "[^\n]*Unhandled [^\n]*" unhandled "${trace}")
if(violations)
  list(LENGTH violations count)
  list(SUBLIST violations 0 8 first)
  list(APPEND first ${unhandled})
  string(REPLACE ";" "\n" first "${first}")
  fail("an access violation under Wine (${count} trace lines with code c0000005), though the program exited with 0; the first of them:\n${first}")
endif()

# What shows that the trace was on for the part under test.
string(REPLACE "." "\\." module_pattern "${MODULE}")
set(module_pattern "[\\\\/]${module_pattern}\"")
string(REGEX MATCHALL ":loaddll:[^\n]* Loaded L\"[^\n\"]*${module_pattern}" loads "${trace}")
list(LENGTH loads load_count)
if(load_count EQUAL 0)
  fail("the trace shows no load of ${MODULE}: did WINEDEBUG reach Wine?")
endif()
set(summary "${load_count} loads of ${MODULE}")
if(UNLOADED)
  string(REGEX MATCHALL ":loaddll:[^\n]* Unloaded module L\"[^\n\"]*${module_pattern}"
    unloads "${trace}")
  list(LENGTH unloads unload_count)
  if(NOT unload_count EQUAL load_count)
    fail("the trace shows ${load_count} loads of ${MODULE} and ${unload_count} unloads")
  endif()
  string(APPEND summary " and as many unloads")
endif()
message(STATUS "${program_name}: no access violation in the exception trace (${summary})")
