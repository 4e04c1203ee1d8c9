# The game as a web page's script (included by src/app for the executable): build-web/restaurant.js
# and .wasm, its data package (without the TTF fonts, which only the build-time baker reads),
# and the page's own files from web/, all copied into site/ (scripts/web.sh).
target_sources(restaurant PRIVATE ${PROJECT_SOURCE_DIR}/src/app/BrowserLoop.cpp)
target_link_libraries(restaurant PRIVATE engine_web)
set(site ${PROJECT_BINARY_DIR}/site)
# SDL's audio, built outside emscripten's ports, asks for two of emscripten's own functions.
file(WRITE ${PROJECT_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
target_link_options(restaurant PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/web-library-funcs.json
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${RESTAURANT_DATA_DIR}/fonts/DejaVuSans-Bold.atlas.png@/data/fonts/DejaVuSans-Bold.atlas.png"
  "SHELL:--preload-file ${RESTAURANT_DATA_DIR}/fonts/DejaVuSans-Bold.atlas.json@/data/fonts/DejaVuSans-Bold.atlas.json"
  "SHELL:--exclude-file *.ttf")
set_target_properties(restaurant PROPERTIES LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/engine/web/browser_storage.js)

file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
add_custom_command(TARGET restaurant POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${site}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/restaurant.js ${PROJECT_BINARY_DIR}/restaurant.wasm
          ${PROJECT_BINARY_DIR}/restaurant.data ${site}
  COMMENT "Putting the page together in ${site}")
