include(${CMAKE_CURRENT_LIST_DIR}/ad_place_setup.cmake)
