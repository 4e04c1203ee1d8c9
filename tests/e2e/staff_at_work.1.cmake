# One waiter and one dishwasher hired; the tutorial is done.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
store(out prefs set Waiter1 int 1)
store(out prefs set Dishes1 int 1)
