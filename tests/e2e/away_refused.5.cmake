# Without the cashier the staff's cash fades on the floor: an hour away earns nothing.
store(out prefs delete Cashier1)
store(out prefs set AwayClosedAt string "2026-06-01 11:00:00")
