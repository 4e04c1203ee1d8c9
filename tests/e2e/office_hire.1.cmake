# Enough money for every hire; the sink and the sushi station are open, so nothing is refused.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
store(out prefs set Dinheiro int 5000)
store(out prefs set pia0 int 0)
store(out prefs set sushi int 0)
