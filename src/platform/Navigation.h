#pragma once
// Navigation agents on a navmesh baked when a scene with a NavFloor loads: the floor's rectangle
// minus every solid, static collider of the open scenes (shown or hidden). Agents steer around
// each other; the world moves each agent's object after the per-frame steps and turns it to
// face where it walks.

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace engine {

/// The walkable floor of a scene: a rectangle of `size` (x, z) centred on the object.
/// A walkable floor rectangle. Only shown floors are baked into the navmesh; showing or hiding
/// one during play bakes it again at the next frame's navigation step (a room opened later).
class NavFloor : public Component {
  public:
    glm::vec3 size{20.0f, 0.0f, 20.0f};
    float agentRadius = 0.4f;  // how far agents keep from obstacles
    float cellSize = 0.1f;     // detail of the baked mesh
    void onEnabled() override;
    void onDisabled() override;
    void fields(FieldVisitor& f) override;
};

class NavAgent : public Component {
  public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.4f;
    float height = 1.8f;
    bool avoidance = true;

    /// Walks to the navmesh point nearest to destination; repeating it every frame is cheap.
    void setDestination(glm::vec3 destination);
    /// Drops the destination: the agent brakes to a halt.
    void resetPath();
    /// Puts the agent at a point at once, at rest.
    void warp(glm::vec3 position);
    glm::vec3 velocity() const;
    /// Distance left along the path; 0 without a destination.
    float remainingDistance() const;
    bool hasPath() const;

    void onEnabled() override;
    void onDisabled() override;
    void fields(FieldVisitor& f) override;
};

}  // namespace engine
