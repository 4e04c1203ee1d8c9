# nlohmann-json from Debian's nlohmann-json3-dev, header only (the web build).
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${RESTAURANT_WEB_INCLUDE})
endif()
