# Ten minutes of the bot, headless, from a fresh data folder: it earns money, completes the
# tutorial's first five steps (food, serve, clear, cash, wash) and prints its summary.
#   cmake -DGAME=restaurant -DWORK=folder -P Headless.cmake
# WORK is kept when the test fails.
file(REMOVE_RECURSE ${WORK})
set(DATA ${WORK}/data)
execute_process(COMMAND ${GAME} --headless --autoplay --seconds 600 --seed 1 --data-dir ${DATA}
                        --now "2026-06-01 12:00:00" --dump-state ${WORK}/dump.json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the autoplay run exited with ${code}; the run is kept in ${WORK}")
endif()
if(NOT out MATCHES "(^|\n)autoplay: earned [0-9]+, served [0-9]+ customers, lost [0-9]+ customers\n")
  message(FATAL_ERROR "no summary line in the output")
endif()

# Reads a preference with `restaurant prefs get`; a missing key fails the test.
function(pref key result)
  execute_process(COMMAND ${GAME} prefs get ${key} --data-dir ${DATA}
                  RESULT_VARIABLE code OUTPUT_VARIABLE value ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "prefs get ${key}: ${err}")
  endif()
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

pref(Dinheiro balance)
if(NOT balance GREATER 100)
  message(FATAL_ERROR "the balance after ten minutes is ${balance}, not above the starting 100")
endif()
foreach(step RANGE 4)
  pref(arrow${step} done)
  if(NOT done STREQUAL "1")
    message(FATAL_ERROR "tutorial step arrow${step} is ${done}, not 1")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
