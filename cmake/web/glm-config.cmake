# glm from Debian's libglm-dev, header only (the web build).
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${RESTAURANT_WEB_INCLUDE})
endif()
