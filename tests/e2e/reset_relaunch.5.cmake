# The relaunch left exactly the stores of a first launch: the same script on a fresh folder gives
# the same preference keys and values and the same (empty) save file.
play(${CMAKE_CURRENT_LIST_DIR}/reset_relaunch.4.script ${WORK}/fresh ${WORK}/fresh.json)
store(after_reset prefs list)
store(save_after_reset save list)
set(DATA ${WORK}/fresh)
store(first_launch prefs list)
store(save_first_launch save list)
set(DATA ${WORK}/data)
if(NOT after_reset STREQUAL first_launch)
  message(FATAL_ERROR "preferences after the reset and relaunch:\n${after_reset}\n"
                      "preferences of a first launch:\n${first_launch}")
endif()
if(NOT save_after_reset STREQUAL save_first_launch)
  message(FATAL_ERROR "save file after the reset and relaunch:\n${save_after_reset}\n"
                      "save file of a first launch:\n${save_first_launch}")
endif()
