# The rider's stand is open and the courier hired; the tutorial is done.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
store(out prefs set motoboy int 0)
store(out prefs set Courier1 int 1)
