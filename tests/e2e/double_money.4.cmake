# Closed ten minutes before the next launch: the cool-down was used up meanwhile.
# Only the local time, as an earlier version stored it, so the moment below is the one read.
store(out prefs delete TurnOffDoubleMoneyUtc)
store(out prefs set TurnOffDoubleMoney string "2026-06-01 11:50:00")
