# Plays one test script headless and checks how the run ended.
#   cmake -DGAME=restaurant -DSCRIPT=file.script -DSEED=1 -DWORK=folder -P RunScript.cmake
# WORK is emptied first and holds the data folder and the state dump at the end (kept when the
# test fails, for a look at what happened).
if(SCRIPT MATCHES "\\.fails\\.script$")
  set(expected 3)
  set(expected_error "${SCRIPT}:[0-9]+: ")  # the failing line, the command and the value found
elseif(SCRIPT MATCHES "\\.bad\\.script$")
  set(expected 2)
  set(expected_error "script ${SCRIPT}: line [0-9]+: ")
else()
  set(expected 0)
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${GAME} --headless --script ${SCRIPT} --seed ${SEED} --data-dir ${WORK}/data
          --now "2026-06-01 12:00:00" --dump-state ${WORK}/dump.json
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")

if(NOT code STREQUAL expected)
  message(FATAL_ERROR "${SCRIPT}: exit code ${code}, expected ${expected}; the run is kept in ${WORK}")
endif()
if(DEFINED expected_error AND NOT err MATCHES "${expected_error}")
  message(FATAL_ERROR "${SCRIPT}: the error output does not name the script's line")
endif()
file(REMOVE_RECURSE ${WORK})
