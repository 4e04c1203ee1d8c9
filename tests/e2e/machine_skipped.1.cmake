include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
