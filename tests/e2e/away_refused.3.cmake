# A stored time that is not a date.
store(out prefs set AwayClosedAt string "yesterday at noon")
