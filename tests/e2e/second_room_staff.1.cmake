# The second room and its ramen station are bought; a waiter, a dishwasher and the cashier hired.
include(${CMAKE_CURRENT_LIST_DIR}/second_room_setup.cmake)
foreach(place room2 lamen)
  store(out prefs set ${place} int 0)
endforeach()
foreach(hired Waiter1 Dishes1 Cashier1)
  store(out prefs set ${hired} int 1)
endforeach()
