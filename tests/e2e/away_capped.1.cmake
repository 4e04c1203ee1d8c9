# Six hours away count as two.
include(${CMAKE_CURRENT_LIST_DIR}/away_setup.cmake)
store(out prefs set AwayClosedAt string "2026-06-01 06:00:00")
