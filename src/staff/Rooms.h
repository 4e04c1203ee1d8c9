#pragma once
// The dining rooms as the staff see them: each room is a walkable floor (a NavFloor), and a point
// belongs to the smallest floor whose rectangle holds it. Staff work from the room of their
// `_basinPos` (a waiter's home, a dishwasher's sink, a cashier's home) and take that room's work
// first: the queues hand a table's job to an agent of the table's room before the others, and a
// cashier banks the cash of its room first. In a single room this is the plain hiring order and
// the nearest cash.

#include <glm/glm.hpp>
#include <vector>

#include "platform/Navigation.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "staff/HiredAgent.h"

namespace staff {

/// The rooms' floors, gathered once for many look-ups.
class Floors {
  public:
    explicit Floors(const engine::World& world);
    /// The object of the smallest floor whose rectangle holds the point, or null.
    const engine::SceneObject* under(glm::vec3 point) const;
    /// The room the agent works from.
    template <class Agent>
    const engine::SceneObject* of(const Agent& agent) const {
        const engine::SceneObject* base = agent._basinPos.get();
        return under(base ? base->position() : agent.sceneObject().position());
    }

  private:
    std::vector<const engine::NavFloor*> _floors;
};

/// Of the agents in list order that `idle` accepts, the first that works from the room of `place`,
/// else the first; null when none is idle.
template <class Agent, class Idle>
Agent* firstIdleFor(const std::vector<engine::Ref<Agent>>& agents, const engine::SceneObject* place,
                    Idle idle) {
    std::vector<Agent*> candidates;
    for (const auto& entry : agents)
        if (Agent* agent = shownAgent(entry); agent && idle(*agent)) candidates.push_back(agent);
    if (candidates.size() < 2 || !place) return candidates.empty() ? nullptr : candidates.front();
    const Floors floors(candidates.front()->world());
    const engine::SceneObject* room = floors.under(place->position());
    for (Agent* agent : candidates)
        if (floors.of(*agent) == room) return agent;
    return candidates.front();
}

}  // namespace staff
