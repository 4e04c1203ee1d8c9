# Progress to wipe: a balance and a save file key written before the first launch.
store(out prefs set Dinheiro int 5000)
store(out save set RewardDay 3)
if(NOT EXISTS ${DATA}/save.json)
  message(FATAL_ERROR "the save file was not written: ${out}")
endif()
