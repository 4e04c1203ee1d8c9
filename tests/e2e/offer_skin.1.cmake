# The tutorial is done, the first waiter hired (so only the skin can be offered), and the wallet
# holds enough for the skin.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
store(out prefs set Waiter1 int 1)
store(out prefs set Dinheiro int 3000)
