# Closed at 12:00 and reopened at once: no time away.
store(out prefs get SecsToPressDouble)
if(NOT out GREATER 200 OR NOT out LESS 240)
  message(FATAL_ERROR "the stored cool-down is ${out}")
endif()
# Only the local time, as an earlier version stored it, so the moment below is the one read.
store(out prefs delete TurnOffDoubleMoneyUtc)
store(out prefs set TurnOffDoubleMoney string "2026-06-01 12:00:00")
