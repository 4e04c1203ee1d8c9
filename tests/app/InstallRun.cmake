# Installs the build into a fresh prefix and runs the installed game headless from there: the
# install layout must be the one the game looks for its data in, with the menu entry, the
# metadata and every icon size in place.
# Variables: BUILD (the build folder), WORK (a scratch folder, emptied first).
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
                OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

set(id org.restaurant_game.Restaurant)
set(expected games/restaurant share/restaurant/data/scenes/scenes.json share/applications/${id}.desktop
             share/metainfo/${id}.metainfo.xml share/icons/hicolor/scalable/apps/${id}.svg)
foreach(size 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${WORK}/prefix/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=RESTAURANT_DATA
                        ${WORK}/prefix/games/restaurant --headless --frames 3 --data-dir ${WORK}/player
                RESULT_VARIABLE ran ERROR_VARIABLE err)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${ran}): ${err}")
endif()
