# Both rooms are open.
include(${CMAKE_CURRENT_LIST_DIR}/second_room_setup.cmake)
store(out prefs set room2 int 0)
