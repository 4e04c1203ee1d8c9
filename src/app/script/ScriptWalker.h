#pragma once
// Walking the player for the script's goto and leave: the zones of objects in the floor plane,
// and a steering that follows a navmesh path corner by corner, as a thumb on the joystick would.

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Collider;
class SceneObject;
class World;
}  // namespace engine

/// True when a point lies inside a zone in the floor plane (box: its turned rectangle; sphere
/// or capsule: within its radius), or within `margin` of it.
bool zoneContains(const engine::Collider& zone, glm::vec3 point, float margin = 0.0f);
/// The radius of a walker's body in the floor plane (its capsule or sphere collider), else 0:
/// the physics reports a zone as entered as soon as the body touches it.
float bodyRadius(const engine::SceneObject& walker);
/// The zone's centre in the world.
glm::vec3 zoneCentre(const engine::Collider& zone);
/// The enabled trigger colliders of an active object and of its active descendants.
std::vector<engine::Collider*> zonesOf(const engine::SceneObject& object);
/// Distance between two points in the floor plane.
float floorDistance(glm::vec3 a, glm::vec3 b);

/// Notices a walker that has stopped making headway.
class StuckWatch {
  public:
    /// True (once per stall) when the position moved less than a little over the last half second.
    bool stuck(glm::vec3 position, double now);
    void reset(glm::vec3 position, double now);

  private:
    glm::vec3 _position{0.0f};
    double _since = 0;
};

/// Steers toward a goal along a navmesh path, planning again when the goal moves or the walk
/// stalls; without a navmesh it heads straight for the goal.
class PathSteering {
  public:
    /// The joystick direction (x: world +x, y: world +z, unit length or zero) from `from` toward
    /// goal.
    glm::vec2 steer(engine::World& world, glm::vec3 from, glm::vec3 goal, double now);
    /// Forgets the path; the next steer plans afresh.
    void reset() { _path.clear(); }

  private:
    void plan(engine::World& world, glm::vec3 from, glm::vec3 goal, double now);

    std::vector<glm::vec3> _path;
    std::size_t _next = 0;
    glm::vec3 _goal{0.0f};
    StuckWatch _watch;
};
