#pragma once
// Keeps the camera at a fixed offset: it copies the followed object's motion relative to a
// reference object, and never turns.

#include <glm/glm.hpp>

#include "platform/Component.h"

class CamFollowPlayer : public engine::Component {
  public:
    engine::ObjectRef _OBToFollowTransform;   // the object whose motion the camera copies
    engine::ObjectRef _OBAllPlayerTransform;  // the reference subtracted from it
    glm::vec3 _thisPosition{0.0f};            // the camera's own position at start

    void onStart() override;
    void onStep() override;
    void fields(engine::FieldVisitor& f) override;
};
