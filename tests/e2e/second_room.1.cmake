# The first room is complete and the wallet holds the second room's price and its ramen station's.
include(${CMAKE_CURRENT_LIST_DIR}/second_room_setup.cmake)
store(out prefs set Dinheiro int 9000)
