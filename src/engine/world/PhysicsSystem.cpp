/*
 * Mirrors colliders into a floor-plane collision world and reports its trigger overlaps to
 * components. Tracked colliders are entered when first active, sharing one body per object, and
 * the object's position and yaw are copied to the body before a step or a character move. Objects
 * and colliders are named by packed slot ids, so the reports look them up again rather than keep
 * pointers. Reports go out after the step, leaves before enters before stays.
 */
#include "engine/world/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/world/WorldRuntime.h"
#include "platform/Physics.h"
#include "platform/Services.h"

namespace engine {

namespace {
constexpr float kDegrees = 57.29578f;

// Index in the upper half, generation in the lower: index 3 with generation 2 packs to
// 12884901890.
std::uint64_t pack(SlotId id) { return (std::uint64_t{id.index} << 32) | id.generation; }
SlotId unpack(std::uint64_t value) {
    return {static_cast<std::uint32_t>(value >> 32),
            static_cast<std::uint32_t>(value & 0xffffffffu)};
}
glm::vec2 floorPosition(const SceneObject& object) {
    glm::vec3 p = object.position();
    return {p.x, p.z};
}
// The floor plane's angles turn counter-clockwise from x towards z; a yaw turns from z towards x.
float floorAngle(const SceneObject& object) { return -object.yaw() / kDegrees; }

bool isMovingObject(const SceneObject& object) {
    if (object.get<CharacterMover>()) return true;
    for (auto& component : object.components())
        if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->moving)
            return true;
    return false;
}

// Height plays no part, so a capsule becomes a circle. The shape is relative to the body, which
// carries the yaw, hence the box angle of 0. Round shapes take the larger of the two floor scales:
// radius 0.5 at x scale 2 and z scale 3 gives 1.5.
physics::Shape shapeOf(const Collider& collider) {
    glm::vec3 scale = glm::abs(collider.sceneObject().lossyScale());
    glm::vec2 centre{collider.center.x * scale.x, collider.center.z * scale.z};
    float roundScale = std::max(scale.x, scale.z);
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider))
        return physics::Box{centre, {box->size.x * scale.x / 2, box->size.z * scale.z / 2}, 0.0f};
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
        return physics::Circle{centre, sphere->radius * roundScale};
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider))
        return physics::Circle{centre, capsule->radius * roundScale};
    return physics::Circle{centre, 0.5f * roundScale};
}
}  // namespace

PhysicsSystem::PhysicsSystem(WorldRuntime& world) : _world(world), _physics(world.services().log) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::track(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component))
        _tracked.push_back({collider, {}, false});
}

// Must run while the component can still reach its object, whose slot id finds the shared body.
// That body goes only with its last counted collider.
void PhysicsSystem::forget(Component& component) {
    auto it = std::find_if(_tracked.begin(), _tracked.end(),
                           [&](const Tracked& t) { return t.collider == &component; });
    if (it == _tracked.end()) return;
    if (it->id.generation != 0) {
        _physics.removeCollider(it->id);
        auto body = _bodies.find(pack(component.sceneObject().slotId()));
        if (body != _bodies.end() && --body->second.colliders == 0) {
            _physics.removeBody(body->second.id);
            _bodies.erase(body);
        }
    }
    _tracked.erase(it);
}

// Whether the body is moving or static is settled here, once; a CharacterMover or moving collider
// added later does not change it while the body exists.
PhysicsSystem::Body& PhysicsSystem::bodyOf(SceneObject& object) {
    auto [it, added] = _bodies.try_emplace(pack(object.slotId()));
    Body& body = it->second;
    if (added) {
        body.position = floorPosition(object);
        body.angle = floorAngle(object);
        body.id = _physics.addBody(
            isMovingObject(object) ? physics::BodyKind::Moving : physics::BodyKind::Static,
            body.position, body.angle);
    }
    return body;
}

void PhysicsSystem::sync(Tracked& tracked) {
    Collider& collider = *tracked.collider;
    const bool wanted = collider.isActiveAndEnabled();
    // Shape and trigger flag are read only on this first entry; later changes of activity just
    // switch the collider on or off.
    if (tracked.id.generation == 0) {
        if (!wanted) return;
        Body& body = bodyOf(collider.sceneObject());
        tracked.id = _physics.addCollider(body.id, shapeOf(collider), collider.isTrigger,
                                          pack(collider.slotId()));
        // Failed additions are not counted, and as the id stays null the next sync tries again.
        if (tracked.id.generation != 0) ++body.colliders;
        tracked.enabled = true;
    } else if (wanted != tracked.enabled) {
        _physics.setEnabled(tracked.id, wanted);
        tracked.enabled = wanted;
    }
}

void PhysicsSystem::syncBody(SceneObject& object, Body& body) {
    glm::vec2 position = floorPosition(object);
    float angle = floorAngle(object);
    if (position == body.position && angle == body.angle) return;
    body.position = position;
    body.angle = angle;
    _physics.setTransform(body.id, position, angle);
}

Collider* PhysicsSystem::colliderOf(std::uint64_t userData) const {
    return dynamic_cast<Collider*>(_world.componentAt(unpack(userData)));
}

void PhysicsSystem::dispatch(const std::vector<physics::TriggerPair>& pairs,
                             void (Component::*hook)(Collider&)) {
    auto notify = [hook](SceneObject& object, Collider& other) {
        // The count is fixed before the hooks run, so components they add are not told; the second
        // bound guards against a list that shrank.
        const std::size_t count = object.components().size();
        for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
            Component& component = *object.components()[i];
            if (component.isActiveAndEnabled()) (component.*hook)(other);
        }
    };
    for (const auto& pair : pairs) {
        Collider* trigger = colliderOf(pair.triggerData);
        Collider* other = colliderOf(pair.otherData);
        if (!trigger || !other) continue;  // one side was destroyed
        notify(trigger->sceneObject(), *other);
        // Two triggers come as two mirrored pairs; a solid collider hears only from this one.
        if (!other->isTrigger) notify(other->sceneObject(), *trigger);
    }
}

// Colliders are synced before bodies, so that the step sees both newly active walls and moved
// objects.
void PhysicsSystem::fixedStep(float dt) {
    for (auto& tracked : _tracked) sync(tracked);
    for (auto& [key, body] : _bodies)
        if (SceneObject* object = _world.objectAt(unpack(key))) syncBody(*object, body);
    const physics::TriggerEvents& events = _physics.step(dt);
    dispatch(events.left, &Component::onTriggerLeave);
    dispatch(events.entered, &Component::onTriggerEnter);
    dispatch(events.stayed, &Component::onTriggerStay);
}

glm::vec2 PhysicsSystem::moveCharacter(SceneObject& object, glm::vec2 displacement) {
    // Walls and zones shown or spawned since the last step block from now on.
    for (auto& tracked : _tracked) sync(tracked);
    auto it = _bodies.find(pack(object.slotId()));
    // An object without a body takes no part in collision, so it moves the full distance.
    if (it == _bodies.end()) return floorPosition(object) + displacement;
    Body& body = it->second;
    // The object may have been moved since the last step; sliding has to start from where it
    // stands now.
    syncBody(object, body);
    if (auto moved = _physics.moveCharacter(body.id, displacement)) body.position = *moved;
    return body.position;
}

}  // namespace engine
