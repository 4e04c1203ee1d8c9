# The first room is complete and nobody is hired; the wallet holds the second room's price, its
# ramen station's and its four hires'.
include(${CMAKE_CURRENT_LIST_DIR}/second_room_setup.cmake)
store(out prefs set Dinheiro int 14600)
