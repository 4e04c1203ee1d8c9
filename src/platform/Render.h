#pragma once
// What a scene object looks like in a window: a model from data/models/ with a tint, and the
// cameras. Headless runs keep the values and draw nothing.

#include <glm/glm.hpp>
#include <string>

#include "platform/Component.h"

namespace engine {

/// Draws a model (data/models/<model>.json or a primitive: "box", "cylinder", "sphere",
/// "capsule", "cone", "plane") at the object's placement and scale.
class MeshView : public Component {
  public:
    std::string model = "box";
    glm::vec4 color{1.0f};  // tint multiplied into the model's colours
    bool castShadow = true;
    void fields(FieldVisitor& f) override;
};

/// A camera looking along its object's forward direction. The shown camera drawn last wins.
class Camera : public Component {
  public:
    float fieldOfView = 40.0f;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 200.0f;
    float aspect = 16.0f / 9.0f;  // the screen's width / height: kept current by the window
    void fields(FieldVisitor& f) override;
};

}  // namespace engine
