# Plays test scripts headless and checks how each run ended.
#   cmake -DGAME=restaurant -DSTEPS=a.script[;b.cmake;...] -DSEED=1 -DWORK=folder -P RunScript.cmake
# WORK is emptied first and holds the data folder and the state dumps (kept when the test fails,
# for a look at what happened).
#
# One step is one test script on a fresh data folder:
#   NAME.script        must pass (exit 0)
#   NAME.fails.script  must fail a check (exit 3) on the one line marked "# fails here"
#   NAME.bad.script    must be refused before the game starts (exit 2)
#   NAME.same.script   is played twice, on two fresh folders with the same seed: both runs pass and
#                      their state dumps are identical byte for byte
# Several steps (NAME.1.script, NAME.2.cmake, NAME.3.script, ...) run in order on ONE data folder,
# one launch of the game per script; each script must pass. A NAME.N.cmake step is CMake code
# included between two launches with GAME, DATA (the data folder) and WORK set, and can call
# play(SCRIPT DATA DUMP) and store(RESULT ARGS...) below.

# A script whose first line is "# args: ..." is launched with those extra options (for example
# "# args: --ads skip --set Places/sushi.DesbloquearLugares._quantiaDeDinheiro=1234").

# The number of the one line of SCRIPT that carries the comment "# fails here", in RESULT.
function(marked_line result script)
  set(marker "# fails here")
  file(READ ${script} text)
  string(REGEX MATCHALL "${marker}" marks "${text}")
  list(LENGTH marks count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${script}: mark the one line the run must fail on with \"${marker}\" (found ${count})")
  endif()
  string(FIND "${text}" "${marker}" at)
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX MATCHALL "\n" newlines "${before}")
  list(LENGTH newlines line)
  math(EXPR line "${line} + 1")
  set(${result} ${line} PARENT_SCOPE)
endfunction()

# Plays SCRIPT on the data folder DATA, writes the state dump DUMP and checks the exit code that
# the script's name asks for.
function(play script data dump)
  file(STRINGS ${script} first_line LIMIT_COUNT 1)
  set(extra_args)
  if(first_line MATCHES "^# args: (.*)$")
    separate_arguments(extra_args UNIX_COMMAND "${CMAKE_MATCH_1}")
  endif()
  if(script MATCHES "\\.fails\\.script$")
    set(expected 3)
    marked_line(line ${script})
    set(expected_error "${script}:${line}: ")  # the marked line, then the command and the value found
  elseif(script MATCHES "\\.bad\\.script$")
    set(expected 2)
    set(expected_error "restaurant: script ${script}: line ")
  else()
    set(expected 0)
  endif()
  execute_process(
    COMMAND ${GAME} --headless --script ${script} --seed ${SEED} --data-dir ${data}
            --now "2026-06-01 12:00:00" --dump-state ${dump} ${extra_args}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT code STREQUAL expected)
    message(FATAL_ERROR "${script}: exit code ${code}, expected ${expected}; the run is kept in ${WORK}")
  endif()
  if(DEFINED expected_error)
    # A line of its own, compared as plain text: paths may hold regex characters.
    string(FIND "\n${err}" "\n${expected_error}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${script}: the error output has no line starting \"${expected_error}\"")
    endif()
  endif()
endfunction()

# Runs a store command (`restaurant prefs ...` or `restaurant save ...`) on DATA; RESULT gets its
# output and RESULT_CODE its exit code.
function(store result)
  execute_process(COMMAND ${GAME} ${ARGN} --data-dir ${DATA}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} "${out}" PARENT_SCOPE)
  set(${result}_CODE "${code}" PARENT_SCOPE)
endfunction()

# The game follows the device's language until one is chosen: every launch here starts from a
# device that names none (a .cmake step may set ENV{LC_ALL} for the launches after it).
set(ENV{LC_ALL} "C")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(DATA ${WORK}/data)

list(LENGTH STEPS count)
if(count EQUAL 1 AND STEPS MATCHES "\\.same\\.script$")
  play(${STEPS} ${WORK}/first ${WORK}/first.json)
  play(${STEPS} ${WORK}/second ${WORK}/second.json)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.json ${WORK}/second.json
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${STEPS}: two runs with seed ${SEED} left different dumps: ${WORK}/first.json "
                        "and ${WORK}/second.json")
  endif()
else()
  set(launch 0)
  foreach(step IN LISTS STEPS)
    if(step MATCHES "\\.cmake$")
      include(${step})
    else()
      math(EXPR launch "${launch} + 1")
      play(${step} ${DATA} ${WORK}/dump${launch}.json)
    endif()
  endforeach()
endif()
file(REMOVE_RECURSE ${WORK})
