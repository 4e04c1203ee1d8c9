/*
 * Lists the colliders' fields for loading and dumping, and moves a character by handing the
 * horizontal part to the physics system while height is handled here.
 */
#include "platform/Physics.h"

#include "engine/world/PhysicsSystem.h"
#include "engine/world/WorldRuntime.h"
#include "platform/Fields.h"

namespace engine {

void Collider::fields(FieldVisitor& f) {
    f("isTrigger", isTrigger);
    f("moving", moving);
    f("navObstacle", navObstacle);
    f("center", center);
}

void BoxCollider::fields(FieldVisitor& f) {
    Collider::fields(f);
    f("size", size);
}

void SphereCollider::fields(FieldVisitor& f) {
    Collider::fields(f);
    f("radius", radius);
}

void CapsuleCollider::fields(FieldVisitor& f) {
    Collider::fields(f);
    f("radius", radius);
    f("height", height);
}

void CharacterMover::fields(FieldVisitor& f) { f("floorHeight", floorHeight); }

void CharacterMover::move(glm::vec3 displacement) {
    if (!isActiveAndEnabled()) return;
    SceneObject& object = sceneObject();
    glm::vec3 position = object.position();
    glm::vec2 floor =
        WorldRuntime::of(world()).physics().moveCharacter(object, {displacement.x, displacement.z});
    // The physics result holds x and z; height is only kept from sinking below floorHeight: from
    // 0.2, a move of -0.5 with floorHeight 0 ends at 0.
    object.setPosition({floor.x, std::max(position.y + displacement.y, floorHeight), floor.y});
}

}  // namespace engine
