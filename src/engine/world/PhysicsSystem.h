#pragma once
// Bridges collider components and the floor-plane collision world: one body per object with
// colliders, kept in step with the object's transform before every physics step, and the
// step's overlaps turned into zone reports to the components.

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "platform/Ref.h"

namespace engine {

class Collider;
class Component;
class SceneObject;
class WorldRuntime;

class PhysicsSystem {
  public:
    explicit PhysicsSystem(WorldRuntime& world);
    ~PhysicsSystem();

    /// Starts following a collider component (the world calls it for every new component).
    void track(Component& component);
    /// Drops everything known about a component that is being destroyed.
    void forget(Component& component);
    /// One fixed physics step, then the leave, enter and stay reports, in that order.
    void fixedStep(float dt);
    /// Moves an object's body by a floor-plane displacement with sliding; returns its new (x, z).
    glm::vec2 moveCharacter(SceneObject& object, glm::vec2 displacement);

  private:
    struct Body {
        physics::BodyId id;
        glm::vec2 position;
        float angle;
        int colliders = 0;
    };
    struct Tracked {
        Collider* collider;
        physics::ColliderId id;  // invalid until it first takes part
        bool enabled = false;
    };

    Body& bodyOf(SceneObject& object);
    void sync(Tracked& tracked);
    void syncBody(SceneObject& object, Body& body);
    void dispatch(const std::vector<physics::TriggerPair>& pairs,
                  void (Component::*hook)(Collider&));
    Collider* colliderOf(std::uint64_t userData) const;

    WorldRuntime& _world;
    physics::PhysicsWorld _physics;
    std::vector<Tracked> _tracked;
    std::unordered_map<std::uint64_t, Body> _bodies;  // by object slot id
};

}  // namespace engine
