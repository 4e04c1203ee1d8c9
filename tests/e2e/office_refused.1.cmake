# Money, but the second sink and the sushi station are still for sale.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
store(out prefs set Dinheiro int 5000)
