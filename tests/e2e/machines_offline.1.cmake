# The tutorial is done, so nothing but the machines asks for the player.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
