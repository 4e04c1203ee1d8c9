# Closed ten minutes before the next launch: the cool-down was used up meanwhile.
store(out prefs set TurnOffDoubleMoney string "2026-06-01 11:50:00")
