# Both rooms are open, the ramen station too.
include(${CMAKE_CURRENT_LIST_DIR}/second_room_setup.cmake)
store(out prefs set room2 int 0)
store(out prefs set lamen int 0)
