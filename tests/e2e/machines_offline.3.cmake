# Closing stored each machine's clock and filling time.
store(out prefs get TurnOffMiniGameFliperama)
if(NOT out MATCHES "^2026-06-01 12:01:")
  message(FATAL_ERROR "the arcade's closing time is \"${out}\"")
endif()
