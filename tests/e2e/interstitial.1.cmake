# The tutorial is done: interstitials wait for it.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
