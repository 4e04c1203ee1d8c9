# The stored closing is after the clock of the next launch: the clock was set back.
include(${CMAKE_CURRENT_LIST_DIR}/away_setup.cmake)
store(out prefs set AwayClosedAt string "2026-06-01 13:00:00")
