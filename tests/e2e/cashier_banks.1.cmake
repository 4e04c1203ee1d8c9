# One waiter, one dishwasher and the cashier hired; the tutorial is done.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
foreach(hired Waiter1 Dishes1 Cashier1)
  store(out prefs set ${hired} int 1)
endforeach()
