# The tutorial is done, the first table bought (it shows the free table's second seat) and the
# advertisement's table open (its question would stop the walk), and the wallet holds enough for
# the seat.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
store(out prefs set mesa0 int 0)
store(out prefs set mesa4 int 0)
store(out prefs set Dinheiro int 500)
