# Everyone is hired already: the office has nothing left to sell.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
foreach(agent Dishes1 Dishes2 Waiter1 Waiter2 Cashier1 Courier1)
  store(out prefs set ${agent} int 1)
endforeach()
