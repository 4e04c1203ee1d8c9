#pragma once
// Bridges collider components and the floor-plane collision world: keeps bodies in step with
// their objects' transforms and turns the step's overlaps into zone reports.

namespace engine {

class Component;
class World;

class PhysicsSystem {
public:
    explicit PhysicsSystem(World& world) : _world(world) {}

    /// One fixed physics step, then enter / stay / leave reports to the components.
    void fixedStep(float dt);
    /// Drops everything known about a component that is being destroyed.
    void forget(Component& component);

private:
    World& _world;
};

}  // namespace engine
