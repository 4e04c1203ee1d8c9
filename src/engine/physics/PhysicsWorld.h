#pragma once
// Collision in the floor plane: bodies with box and circle colliders, trigger zones that report
// enter / stay / leave at each fixed step, and a character mover that slides along walls.
//
// Rules worth knowing:
// - A trigger reports every collider of another body it overlaps, solid or trigger. Two
//   overlapping triggers give two pairs, one with each as the trigger. Colliders of one body
//   never report each other, and neither do colliders of two Static bodies: every overlap
//   needs a Moving body on at least one side.
// - Nothing is simulated: Moving bodies go exactly where they are put and never push each other.
// - Changes between steps (moving, switching off, removing) show up in the next step's events.
//   A collider switched off or removed sends leave, still with its user data; switching it on
//   again sends enter again, even when both happened between the same two steps.
// - Stale ids (of removed bodies or colliders) are recognised: calls with them do nothing and
//   return false or nullopt. Invalid values (non-finite numbers, sizes below kMinSize) are
//   refused with an error line and change nothing.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Slots.h"
#include "engine/physics/TriggerTracker.h"
#include "platform/Log.h"

namespace engine::physics {

class PhysicsWorld {
  public:
    /// Smallest half extent or radius a collider may have, in metres.
    static constexpr float kMinSize = 0.001f;

    /// An empty world without gravity; refusals are logged to log.
    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Adds a body at position with rotation angle; an invalid id when the values are refused.
    BodyId addBody(BodyKind kind, glm::vec2 position, float angle);
    /// Removes the body and all its colliders; false for a stale id.
    bool removeBody(BodyId body);
    /// Puts the body at position with rotation angle; false for a stale id or refused values.
    bool setTransform(BodyId body, glm::vec2 position, float angle);
    /// Where the body is, or nullopt for a stale id.
    std::optional<glm::vec2> position(BodyId body) const;

    /// Adds an enabled collider to the body; an invalid id for a stale body or a refused shape.
    ColliderId addCollider(BodyId body, const Shape& shape, bool isTrigger, std::uint64_t userData);
    /// Removes the collider; false for a stale id.
    bool removeCollider(ColliderId collider);
    /// Switches the collider on or off (off: no overlaps, blocks nothing); false for a stale id.
    bool setEnabled(ColliderId collider, bool enabled);
    /// Whether the collider is switched on; false for a stale id.
    bool isEnabled(ColliderId collider) const;
    /// Whether the id names a live body / collider (for dropping events about removed ones).
    bool exists(BodyId body) const { return _bodies.find(body) != nullptr; }
    bool exists(ColliderId collider) const { return _colliders.find(collider) != nullptr; }

    /// Runs one fixed step of dt seconds and reports the trigger pairs; the result stays valid
    /// until the next step. A negative or non-finite dt is logged and reported as 0.
    const TriggerEvents& step(float dt);

    /// Moves the body by displacement, sliding along the solid colliders of Static bodies and
    /// never passing through them, using the body's first enabled solid circle collider (a body
    /// without one moves freely). Returns the new position, or nullopt for a stale id or a
    /// refused displacement (non-finite or too long for CharacterMover::kMaxSubSteps).
    std::optional<glm::vec2> moveCharacter(BodyId body, glm::vec2 displacement);

  private:
    struct Body {
        b2Body* body;
        std::vector<ColliderId> colliders;  // in the order they were added
    };
    struct Collider {
        BodyId body;
        Shape shape;
        bool trigger;
        std::uint64_t userData;
        b2Fixture* fixture = nullptr;  // null while switched off
        std::uint64_t stamp = 0;       // when last switched on, from _nextStamp
    };

    void switchOn(Collider& collider, std::uint32_t index);
    void switchOff(Collider& collider);
    const Collider* characterCircle(const Body& body) const;

    Log& _log;
    std::unique_ptr<b2World> _world;
    Slots<Body, BodyId> _bodies;
    Slots<Collider, ColliderId> _colliders;
    TriggerTracker _tracker;
    std::vector<Overlap> _current;
    std::uint64_t _nextStamp = 1;
    CharacterMover _mover;
};

}  // namespace engine::physics
