#pragma once
// Bridges navigation-agent components and the navmesh world: bakes the navmesh from the open
// scenes' NavFloor and static solid colliders, keeps one crowd agent per enabled NavAgent and
// moves the agents' objects after every crowd update.

#include <glm/glm.hpp>
#include <vector>

#include "engine/nav/NavWorld.h"

namespace engine {

class NavAgent;
class World;

class NavSystem {
  public:
    explicit NavSystem(World& world) : _world(world) {}

    /// Bakes the navmesh when an open scene has a shown NavFloor and its floors or obstacles
    /// changed since the last bake; the agents are placed again on it.
    void bake();
    /// Bakes again before the next update (a floor was shown or hidden).
    void requestBake() { _bakeRequested = true; }
    bool isBaked() const { return _nav.isBuilt(); }
    void add(NavAgent& agent);
    void remove(NavAgent& agent);
    /// Advances every agent by dt and moves their objects (turned to face where they walk).
    void update(float dt);

    /// The crowd agent of a component (null id when it has none).
    nav::AgentId idOf(const NavAgent& agent) const;
    nav::NavWorld& navWorld() { return _nav; }
    const nav::NavWorld& navWorld() const { return _nav; }

  private:
    struct Entry {
        NavAgent* agent;
        nav::AgentId id;
        glm::vec3 placed;  // where the agent last put its object
    };
    void place(Entry& entry);

    World& _world;
    nav::NavWorld _nav;
    nav::NavBuildInput _baked;  // what the navmesh was last built from
    bool _bakeRequested = false;
    std::vector<Entry> _agents;
};

}  // namespace engine
