# MINUTES of the bot, headless, from a fresh data folder: it earns money (and spends it on
# places), completes the whole tutorial, buys at least PLACES places, with STAFF hires a waiter
# and a dishwasher, and prints its summary.
#   cmake -DGAME=restaurant -DWORK=folder -DMINUTES=10 -DPLACES=1 -DSTAFF=OFF -P Headless.cmake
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
if(NOT out MATCHES "(^|\n)autoplay: earned ([0-9]+), served [0-9]+ customers, lost [0-9]+ customers, bought ([0-9]+) places[^\n]*, hired [0-9]+ staff[^\n]*\n")
  message(FATAL_ERROR "no summary line in the output")
endif()
set(earned ${CMAKE_MATCH_2})
set(bought ${CMAKE_MATCH_3})
if(earned LESS 100)
  message(FATAL_ERROR "the bot earned only ${earned} in ${MINUTES} minutes")
endif()
if(bought LESS PLACES)
  message(FATAL_ERROR "${bought} places bought in ${MINUTES} minutes, fewer than ${PLACES}")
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

foreach(step RANGE 5)
  pref(arrow${step} done)
  if(NOT done STREQUAL "1")
    message(FATAL_ERROR "tutorial step arrow${step} is ${done}, not 1")
  endif()
endforeach()
if(STAFF)
  foreach(agent IN ITEMS Waiter1 Dishes1)
    pref(${agent} hired)
    if(NOT hired STREQUAL "1")
      message(FATAL_ERROR "${agent} is not hired after ${MINUTES} minutes")
    endif()
  endforeach()
endif()
file(REMOVE_RECURSE ${WORK})
