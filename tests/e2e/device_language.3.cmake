# The choice is stored; the device's language is never stored on its own.
store(language prefs get _language)
if(NOT language STREQUAL "en\n")
  message(FATAL_ERROR "the chosen language is not stored: \"${language}\"")
endif()
