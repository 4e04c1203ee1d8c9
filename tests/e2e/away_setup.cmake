# Included by the tests of the earnings while away: the tutorial is done, one waiter, one
# dishwasher and the cashier are hired, and the game was closed an hour before the next launch.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
foreach(hired Waiter1 Dishes1 Cashier1)
  store(out prefs set ${hired} int 1)
endforeach()
store(out prefs set AwayClosedAt string "2026-06-01 11:00:00")
