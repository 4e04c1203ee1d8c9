#pragma once
// The values the physics world speaks in: body and collider handles, collider shapes and the
// trigger events of a step. Coordinates are the floor plane: world x is x, world z is y, metres.
// Angles are radians, turning from x towards y (world z).

#include <cstdint>
#include <glm/vec2.hpp>
#include <variant>
#include <vector>

#include "engine/physics/Slots.h"

namespace engine::physics {

/// Static bodies are placed by scripts and never move on their own; Moving bodies are moved by
/// scripts, the character mover and navigation, and are the ones that produce overlaps.
enum class BodyKind { Static, Moving };

using BodyId = Handle<struct BodyTag>;
using ColliderId = Handle<struct ColliderTag>;

/// A rectangle: centre and rotation relative to its body, half the width and depth.
struct Box {
    glm::vec2 centre{0.0f};
    glm::vec2 halfExtents{0.5f};
    float angle = 0.0f;
};

/// A circle: centre relative to its body. Spheres and upright capsules become circles.
struct Circle {
    glm::vec2 centre{0.0f};
    float radius = 0.5f;
};

using Shape = std::variant<Box, Circle>;

/// One overlap between a trigger collider and another collider (solid or trigger), with the
/// user data both were added with. Two overlapping triggers make two pairs, one per side.
struct TriggerPair {
    ColliderId trigger;
    ColliderId other;
    std::uint64_t triggerData = 0;
    std::uint64_t otherData = 0;

    friend bool operator==(const TriggerPair&, const TriggerPair&) = default;
};

/// What one step found, each list in the order the pairs began overlapping (pairs that began in
/// the same step: in the order their trigger, then their other collider, was added or last
/// switched on), so the same operations give the same order.
struct TriggerEvents {
    float dt = 0.0f;                   // the time the step covered, in seconds
    std::vector<TriggerPair> entered;  // began overlapping in this step
    std::vector<TriggerPair> stayed;   // every pair overlapping after this step, entered ones too
    std::vector<TriggerPair> left;     // stopped: moved apart, switched off or removed
};

}  // namespace engine::physics
