# Included by the second room's tests: the tutorial is done and every place of the first room is
# bought, so the second room's sign stands by the doorway in the right wall.
include(${CMAKE_CURRENT_LIST_DIR}/office_setup.cmake)
foreach(place mesa0 mesa1 mesa2 mesa3 mesa4 churrasqueira italiana sushi sobremesa coffe pia0 motoboy)
  store(out prefs set ${place} int 0)
endforeach()
