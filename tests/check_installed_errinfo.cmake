# Runs an installed vantle-errinfo (PROGRAM) as a user would, without
# LD_LIBRARY_PATH: it must find the installed library through its own run
# path and name Windows code 5. With MOVED_PREFIX, the installed copy
# (PREFIX, which holds PROGRAM) is copied there and the copy's program must
# run too: the run path is relative to the program's folder.
function(run_errinfo program)
  if(NOT EXISTS "${program}")
    message(FATAL_ERROR "no installed program ${program}")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH "${program}" 5
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${program} 5 failed (${failed}):\n${output}${errors}")
  endif()
  if(NOT output MATCHES "ERROR_ACCESS_DENIED")
    message(FATAL_ERROR
      "${program} 5 does not name ERROR_ACCESS_DENIED:\n${output}")
  endif()
  message(STATUS "${program} 5: ${output}")
endfunction()

run_errinfo("${PROGRAM}")
if(MOVED_PREFIX)
  file(RELATIVE_PATH program_in_prefix "${PREFIX}" "${PROGRAM}")
  file(REMOVE_RECURSE "${MOVED_PREFIX}")
  file(MAKE_DIRECTORY "${MOVED_PREFIX}")
  file(GLOB entries "${PREFIX}/*")
  file(COPY ${entries} DESTINATION "${MOVED_PREFIX}")
  run_errinfo("${MOVED_PREFIX}/${program_in_prefix}")
  file(REMOVE_RECURSE "${MOVED_PREFIX}")
endif()
