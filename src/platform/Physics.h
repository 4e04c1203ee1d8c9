#pragma once
// Colliders and the character mover. Collision runs in the floor plane (x, z): a box becomes a
// rectangle turned by the object's yaw, a sphere or an upright capsule a circle.
//
// A trigger reports enter, stay (every physics step, the entering one included) and leave to the
// components of both objects; switching a collider off (or hiding its object) sends leave,
// switching it on again sends enter. Events about destroyed colliders are dropped.
// Overlaps need a moving body on one side: objects with a CharacterMover or a collider marked
// `moving` (the player, agents) are moving; everything else is static.
// Shapes are read when a collider first takes part; later changes of size or scale are not seen.

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace engine {

class Collider : public Component {
  public:
    bool isTrigger = false;  // a zone that reports overlaps instead of blocking
    bool moving = false;     // the object is moved by code (player, agents)
    // A solid one is carved out of the navmesh, shown or hidden; false: only while shown (a wall
    // taken away in play, a doorway opened later, whose way is open once it is gone).
    bool navObstacle = true;
    glm::vec3 center{0.0f};  // offset from the object, in its local axes

    void fields(FieldVisitor& f) override;
};

class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.0f};  // full size along the object's axes (y is ignored)
    void fields(FieldVisitor& f) override;
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    void fields(FieldVisitor& f) override;
};

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;  // upright; only the radius matters on the floor
    void fields(FieldVisitor& f) override;
};

/// Moves its object with collisions: slides along solid colliders of static objects and never
/// passes through them. The object's own solid sphere or capsule is its body.
class CharacterMover : public Component {
  public:
    float floorHeight = 0.0f;  // the object never goes below this height

    /// Moves by displacement; does nothing while the mover is switched off.
    void move(glm::vec3 displacement);
    void fields(FieldVisitor& f) override;
};

}  // namespace engine
