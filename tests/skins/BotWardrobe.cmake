# Ten headless minutes of the bot from a fresh folder: once the tutorial is done and it can afford
# a skin it visits the wardrobe, buys one and wears it, and says so in its summary.
#   cmake -DGAME=restaurant -DWORK=folder -P BotWardrobe.cmake
# WORK is kept when the test fails.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${GAME} --headless --autoplay --seconds 600 --seed 1 --data-dir ${WORK}/data
                        --now "2026-06-01 12:00:00"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the autoplay run exited with ${code}:\n${err}")
endif()
if(NOT out MATCHES "(^|\n)autoplay: [^\n]*, wearing skin ([0-9]+)\n")
  message(FATAL_ERROR "the bot wore no skin:\n${out}")
endif()
set(skin ${CMAKE_MATCH_2})
execute_process(COMMAND ${GAME} prefs get SkinSelected --data-dir ${WORK}/data
                OUTPUT_VARIABLE selected OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${GAME} prefs get HasSkin${skin} --data-dir ${WORK}/data
                OUTPUT_VARIABLE owned OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT selected STREQUAL skin OR NOT owned STREQUAL "1")
  message(FATAL_ERROR "the summary says skin ${skin}; the store has SkinSelected ${selected}, HasSkin${skin} ${owned}")
endif()
file(REMOVE_RECURSE ${WORK})
