#include "app/script/ScriptWalker.h"

#include <cmath>

#include "engine/world/NavSystem.h"
#include "engine/world/WorldRuntime.h"
#include "platform/Physics.h"
#include "platform/World.h"

namespace {

constexpr float kCornerReached = 0.2f;  // a path corner this close counts as passed
constexpr float kNearCorner = 0.6f;     // after a stall, a corner this close is passed over
constexpr float kGoalMoved = 0.5f;      // plan again when the goal moved this far
constexpr float kStuckDistance = 0.1f;  // less headway than this ...
constexpr double kStuckSeconds = 0.5;   // ... in this long is a stall

glm::vec2 floorOf(glm::vec3 p) { return {p.x, p.z}; }

/// The object's local x and z axes in the floor plane (its yaw turns z toward x).
void floorAxes(const engine::SceneObject& object, glm::vec2& right, glm::vec2& forward) {
    float yaw = glm::radians(object.yaw());
    forward = {std::sin(yaw), std::cos(yaw)};
    right = {std::cos(yaw), -std::sin(yaw)};
}

/// The collider's centre offset in the object's axes, scaled as the physics scales it.
glm::vec2 localCentre(const engine::Collider& zone) {
    glm::vec3 scale = glm::abs(zone.sceneObject().lossyScale());
    return {zone.center.x * scale.x, zone.center.z * scale.z};
}

void collectZones(const engine::SceneObject& object, std::vector<engine::Collider*>& zones) {
    if (!object.activeInHierarchy()) return;
    for (auto& component : object.components())
        if (auto* collider = dynamic_cast<engine::Collider*>(component.get());
            collider && collider->isTrigger && collider->enabled())
            zones.push_back(collider);
    for (engine::SceneObject* child : object.children()) collectZones(*child, zones);
}

}  // namespace

float floorDistance(glm::vec3 a, glm::vec3 b) { return glm::length(floorOf(a) - floorOf(b)); }

glm::vec3 zoneCentre(const engine::Collider& zone) {
    const engine::SceneObject& object = zone.sceneObject();
    glm::vec2 right, forward;
    floorAxes(object, right, forward);
    glm::vec2 c = localCentre(zone);
    glm::vec2 p = floorOf(object.position()) + right * c.x + forward * c.y;
    return {p.x, object.position().y, p.y};
}

bool zoneContains(const engine::Collider& zone, glm::vec3 point, float margin) {
    const engine::SceneObject& object = zone.sceneObject();
    glm::vec2 right, forward;
    floorAxes(object, right, forward);
    glm::vec2 d = floorOf(point) - floorOf(object.position());
    glm::vec2 local = glm::vec2(glm::dot(d, right), glm::dot(d, forward)) - localCentre(zone);
    glm::vec3 scale = glm::abs(object.lossyScale());
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(&zone))
        return std::abs(local.x) <= box->size.x * scale.x / 2 + margin &&
               std::abs(local.y) <= box->size.z * scale.z / 2 + margin;
    float radius = 0.5f;
    if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&zone)) radius = sphere->radius;
    if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&zone))
        radius = capsule->radius;
    return glm::length(local) <= radius * std::max(scale.x, scale.z) + margin;
}

float bodyRadius(const engine::SceneObject& walker) {
    if (auto* capsule = walker.get<engine::CapsuleCollider>()) return capsule->radius;
    if (auto* sphere = walker.get<engine::SphereCollider>()) return sphere->radius;
    return 0.0f;
}

std::vector<engine::Collider*> zonesOf(const engine::SceneObject& object) {
    std::vector<engine::Collider*> zones;
    collectZones(object, zones);
    return zones;
}

bool StuckWatch::stuck(glm::vec3 position, double now) {
    if (now - _since < kStuckSeconds) return false;
    bool stalled = floorDistance(position, _position) < kStuckDistance;
    reset(position, now);
    return stalled;
}

void StuckWatch::reset(glm::vec3 position, double now) {
    _position = position;
    _since = now;
}

void PathSteering::plan(engine::World& world, glm::vec3 from, glm::vec3 goal, double now) {
    const engine::nav::NavWorld& nav = engine::WorldRuntime::of(world).nav().navWorld();
    _path = nav.isBuilt() ? nav.findPath(from, goal) : std::vector<glm::vec3>{from};
    // The path ends on the walkable floor; a goal beyond it (a zone around a table) is walked into.
    if (_path.empty() || floorDistance(_path.back(), goal) > kCornerReached) _path.push_back(goal);
    _next = 0;
    _goal = goal;
    _watch.reset(from, now);
}

glm::vec2 PathSteering::steer(engine::World& world, glm::vec3 from, glm::vec3 goal, double now) {
    if (_path.empty() || floorDistance(goal, _goal) > kGoalMoved)
        plan(world, from, goal, now);
    else if (_watch.stuck(from, now)) {
        // Stalled, mostly at a corner the body cannot quite reach: plan again and pass a near
        // corner.
        plan(world, from, goal, now);
        if (_path.size() > 2 && floorDistance(from, _path[1]) < kNearCorner) _next = 2;
    }
    while (_next + 1 < _path.size() && floorDistance(from, _path[_next]) < kCornerReached) ++_next;
    glm::vec2 direction = floorOf(_path[_next]) - floorOf(from);
    float length = glm::length(direction);
    return length < 1e-4f ? glm::vec2(0.0f) : direction / length;
}
