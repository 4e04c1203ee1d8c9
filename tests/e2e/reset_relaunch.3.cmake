# After the reset the folder holds no stored key and no save file.
store(prefs prefs list)
if(NOT prefs_CODE EQUAL 0 OR NOT prefs STREQUAL "")
  message(FATAL_ERROR "preferences left after the reset (exit ${prefs_CODE}):\n${prefs}")
endif()
if(EXISTS ${DATA}/save.json)
  message(FATAL_ERROR "the save file is left after the reset")
endif()
