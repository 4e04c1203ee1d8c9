/*
 * Turns shown floors and solid colliders into a navmesh and lets a crowd simulation steer the
 * objects of registered agents. A bake gathers its input, rebuilds only when that input changed,
 * and then places the agents again. An update runs a requested bake first, carries object moves
 * into the crowd, advances it, and writes positions and facing back. The `placed` position of an
 * entry tells outside moves from the crowd's own.
 */
#include "engine/world/NavSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Navigation.h"
#include "platform/Physics.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace engine {

namespace {
constexpr float kDegrees = 57.29578f;
constexpr float kTurnSpeed = 0.1f;  // agents slower than this keep their facing

// Shown by its own flags and its parents': a scene being loaded is baked before its objects
// are activated.
bool shownByFlags(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->parent())
        if (!at->activeSelf()) return false;
    return true;
}

// Solid bodies, shown or hidden, are carved out; one with `navObstacle` false only while shown.
bool isObstacle(const Collider& collider) {
    // Things that can walk or move are left out, because a hole cut for them would stay where they
    // stood at the bake.
    const SceneObject& object = collider.sceneObject();
    return !collider.isTrigger && !collider.moving &&
           (collider.navObstacle || shownByFlags(object)) && !object.get<CharacterMover>() &&
           !object.get<NavAgent>();
}
}  // namespace

void NavSystem::bake() {
    nav::NavBuildInput input;
    bool floorFound = false;
    for (NavFloor* floor : _world.findComponents<NavFloor>(true)) {
        if (!shownByFlags(floor->sceneObject())) continue;
        glm::vec3 c = floor->sceneObject().position();
        // Only position and size count, not rotation or scale: a 6 by 2 floor at x 10, z 4 gives
        // 7, 3, 13, 5.
        input.floor.push_back({c.x - floor->size.x / 2, c.z - floor->size.z / 2,
                               c.x + floor->size.x / 2, c.z + floor->size.z / 2});
        // There is one radius and one cell size per navmesh, so with several shown floors the last
        // one visited sets both.
        input.agentRadius = floor->agentRadius;
        input.cellSize = floor->cellSize;
        floorFound = true;
    }
    if (!floorFound) return;
    for (Collider* collider : _world.findComponents<Collider>(true)) {
        if (!isObstacle(*collider)) continue;
        const SceneObject& object = collider->sceneObject();
        glm::vec3 scale = glm::abs(object.lossyScale());
        glm::vec3 centre = object.position() + object.rotation() * (collider->center * scale);
        float yaw = object.yaw() / kDegrees;
        if (auto* box = dynamic_cast<BoxCollider*>(collider))
            input.boxes.push_back(
                {centre.x, centre.z, box->size.x * scale.x / 2, box->size.z * scale.z / 2, yaw});
        else if (auto* sphere = dynamic_cast<SphereCollider*>(collider))
            input.circles.push_back(
                {centre.x, centre.z, sphere->radius * std::max(scale.x, scale.z)});
        else if (auto* capsule = dynamic_cast<CapsuleCollider*>(collider))
            input.circles.push_back(
                {centre.x, centre.z, capsule->radius * std::max(scale.x, scale.z)});
    }
    // A load that brings no floor or obstacle (the wardrobe over the restaurant) keeps the
    // navmesh, and the crowd walking on it, as they are.
    if (_nav.isBuilt() && input == _baked) return;
    std::string error;
    if (!_nav.build(input, &error)) {
        _world.services().log.error("navmesh: " + error);
        return;
    }
    // Recorded only after a successful build, so an input that failed is tried again at the next
    // bake instead of passing for the current one.
    _baked = input;
    for (auto& entry : _agents) place(entry);
}

// Gives the entry a new crowd id, so ids change with a rebuild and have to be fetched through
// idOf. Before the first bake the id is null and the object's own position is recorded.
void NavSystem::place(Entry& entry) {
    NavAgent& agent = *entry.agent;
    nav::AgentParams params{agent.radius,       agent.height,           agent.speed,
                            agent.acceleration, agent.stoppingDistance, agent.avoidance};
    std::string error;
    entry.id = _nav.isBuilt() ? _nav.addAgent(agent.sceneObject().position(), params, &error)
                              : nav::AgentId{};
    if (_nav.isBuilt() && !_nav.isValid(entry.id))
        _world.services().log.error("navigation agent " + agent.sceneObject().path() + ": " +
                                    error);
    entry.placed =
        _nav.isValid(entry.id) ? _nav.position(entry.id) : agent.sceneObject().position();
}

void NavSystem::add(NavAgent& agent) {
    // The second test finds an agent whose entry still has a null id, as when it was added before
    // any navmesh was built.
    if (idOf(agent).generation != 0 ||
        std::any_of(_agents.begin(), _agents.end(),
                    [&](const Entry& e) { return e.agent == &agent; }))
        return;
    _agents.push_back({&agent, {}, {}});
    place(_agents.back());
}

void NavSystem::remove(NavAgent& agent) {
    auto it = std::find_if(_agents.begin(), _agents.end(),
                           [&](const Entry& e) { return e.agent == &agent; });
    if (it == _agents.end()) return;
    _nav.removeAgent(it->id);
    _agents.erase(it);
}

nav::AgentId NavSystem::idOf(const NavAgent& agent) const {
    for (auto& entry : _agents)
        if (entry.agent == &agent) return entry.id;
    return {};
}

void NavSystem::update(float dt) {
    // Several requests before an update collapse into one bake, and the flag is cleared even if
    // that bake fails.
    if (_bakeRequested) {
        _bakeRequested = false;
        bake();
    }
    if (!_nav.isBuilt() || _agents.empty()) return;
    // An object moved by code since the last update takes its agent along.
    for (auto& entry : _agents) {
        glm::vec3 at = entry.agent->sceneObject().position();
        if (std::abs(at.x - entry.placed.x) > 1e-4f || std::abs(at.z - entry.placed.z) > 1e-4f)
            _nav.warp(entry.id, at);
    }
    _nav.update(dt);
    for (auto& entry : _agents) {
        SceneObject& object = entry.agent->sceneObject();
        glm::vec3 p = _nav.position(entry.id);
        object.setPosition({p.x, object.position().y, p.z});
        // Read back from the object, so that the next comparison sees what the transform holds
        // rather than what was asked for.
        entry.placed = object.position();
        glm::vec3 v = _nav.velocity(entry.id);
        // Yaw is measured from z towards x: a velocity of (1, 0, 0) gives atan2(1, 0), or about 90
        // degrees.
        if (std::hypot(v.x, v.z) > kTurnSpeed) object.setYaw(std::atan2(v.x, v.z) * kDegrees);
    }
}

}  // namespace engine
