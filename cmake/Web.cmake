# The web build (emscripten; see docs/web.md): exceptions, the header-only packages from Debian's
# -dev packages, the C libraries scripts/web-libraries.sh built (found through
# CMAKE_PREFIX_PATH), libepoxy mapped to WebGL2's GLES 3 header, and Recast/Detour from
# third_party/. The game's own CMake files then find them all as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its libc++ has the coroutine types only in std::experimental (platform/Compat.h), which its
# clang accepts with a warning.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Debian's header-only packages, seen through a folder of their own: all of /usr/include would
# bring the system's C library headers in.
set(RESTAURANT_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${RESTAURANT_WEB_INCLUDE})
foreach(package glm nlohmann stb)
  file(CREATE_LINK /usr/include/${package} ${RESTAURANT_WEB_INCLUDE}/${package} SYMBOLIC)
endforeach()
set(glm_DIR ${CMAKE_CURRENT_LIST_DIR}/web)
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/web)

# pkg-config's view: stb's headers, and the epoxy stand-in.
set(web_pkgconfig ${CMAKE_BINARY_DIR}/web-pkgconfig)
file(WRITE ${web_pkgconfig}/stb.pc "Name: stb\nDescription: stb\nVersion: 0\nCflags: -I${RESTAURANT_WEB_INCLUDE}/stb\n")
file(WRITE ${web_pkgconfig}/epoxy.pc
  "Name: epoxy\nDescription: GLES 3 for WebGL2\nVersion: 0\nCflags: -I${CMAKE_CURRENT_LIST_DIR}/web/include\n")
set(ENV{PKG_CONFIG_PATH} ${web_pkgconfig})
# Debian's libstb holds the stb implementations natively; here one file compiles them, linked
# into every target below.
add_library(restaurant_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/web/stb.c)
target_include_directories(restaurant_stb SYSTEM PRIVATE ${RESTAURANT_WEB_INCLUDE}/stb)
link_libraries(restaurant_stb)

# The libraries were built static only; the game links the names of the shared ones.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
foreach(library SDL2 SDL2_mixer)
  set_target_properties(${library}::${library}-static PROPERTIES IMPORTED_GLOBAL TRUE)
  if(NOT TARGET ${library}::${library})
    add_library(${library}::${library} ALIAS ${library}::${library}-static)
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/RecastNavigation.cmake)

# node runs the build-time tools (the font baker) on the build machine's files.
find_program(RESTAURANT_NODE node REQUIRED)
set(RESTAURANT_HOST_RUN ${RESTAURANT_NODE} --no-experimental-fetch)
