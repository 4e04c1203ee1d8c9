# MINUTES of the bot, headless, from a fresh data folder: it earns money, completes the whole
# tutorial, buys at least PLACES places and prints its summary.
#   cmake -DGAME=restaurant -DWORK=folder -DMINUTES=10 -DPLACES=1 -P Headless.cmake
# WORK is kept when the test fails.
file(REMOVE_RECURSE ${WORK})
set(DATA ${WORK}/data)
math(EXPR seconds "${MINUTES} * 60")
execute_process(COMMAND ${GAME} --headless --autoplay --seconds ${seconds} --seed 1 --data-dir ${DATA}
                        --now "2026-06-01 12:00:00" --dump-state ${WORK}/dump.json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the autoplay run exited with ${code}; the run is kept in ${WORK}")
endif()
if(NOT out MATCHES "(^|\n)autoplay: earned [0-9]+, served [0-9]+ customers, lost [0-9]+ customers, bought ([0-9]+) places[^\n]*\n")
  message(FATAL_ERROR "no summary line in the output")
endif()
if(CMAKE_MATCH_2 LESS PLACES)
  message(FATAL_ERROR "${CMAKE_MATCH_2} places bought in ${MINUTES} minutes, fewer than ${PLACES}")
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
  message(FATAL_ERROR "the bot earned nothing: the balance after ${MINUTES} minutes is ${balance}")
endif()
foreach(step RANGE 5)
  pref(arrow${step} done)
  if(NOT done STREQUAL "1")
    message(FATAL_ERROR "tutorial step arrow${step} is ${done}, not 1")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
