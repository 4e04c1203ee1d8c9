# Enough money for every hire; the sink, the sushi station and the rider's stand are open, so
# nothing is refused.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
store(out prefs set Dinheiro int 8000)
store(out prefs set pia0 int 0)
store(out prefs set sushi int 0)
store(out prefs set motoboy int 0)
