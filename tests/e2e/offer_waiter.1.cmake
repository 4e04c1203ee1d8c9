# The tutorial is done, skin 7 owned (so only the waiter can be offered); the wallet is short at
# first.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
store(out prefs set HasSkin7 int 1)
store(out prefs set Dinheiro int 350)
