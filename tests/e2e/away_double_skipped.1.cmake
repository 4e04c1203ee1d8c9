include(${CMAKE_CURRENT_LIST_DIR}/away_setup.cmake)
