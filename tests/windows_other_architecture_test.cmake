# A program linked against vantle_system.dll, started with the DLL of the
# other architecture beside it: the loader refuses to start it, so it fails
# without printing anything of its own. The same program beside its own DLL
# is started too, so that the failure is the architecture's and nothing else.
# Settings: PROGRAM, OWN_DLL, OTHER_DLL, WORK_DIR, and "|"-separated lists
# RUNTIME_DLLS and EMULATOR.
string(REPLACE "|" ";" runtime_dlls "${RUNTIME_DLLS}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
get_filename_component(program_name ${PROGRAM} NAME)

# run_beside(DLL): sets rc and out.
function(run_beside dll)
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${WORK_DIR})
  file(COPY ${PROGRAM} ${dll} ${runtime_dlls} DESTINATION ${WORK_DIR})
  execute_process(COMMAND ${emulator} ${WORK_DIR}/${program_name}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
endfunction()

run_beside(${OWN_DLL})
if(NOT rc EQUAL 0 OR out STREQUAL "")
  message(FATAL_ERROR "${program_name} beside its own DLL: status ${rc}, output \"${out}\"")
endif()
run_beside(${OTHER_DLL})
if(rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR
    "${program_name} beside the DLL of the other architecture: status ${rc}, output \"${out}\"")
endif()
message(STATUS "${program_name} beside the DLL of the other architecture: not started, status ${rc}")
