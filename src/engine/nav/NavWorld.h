#pragma once
// The walking world of characters: a navmesh baked from the floor and its obstacles, and a crowd of
// agents that plan paths on it and steer around each other. The floor is flat at y = 0: the y of
// every point given is ignored, and every point returned lies on the floor. Single-threaded and
// clock-free, so the same calls always give the same positions.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBuildInput.h"

namespace engine::nav {

class NavWorld {
  public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    /// Bakes the navmesh and starts an empty crowd; every earlier agent's id goes stale.
    /// On failure returns false, puts the reason in *error (when not null) and keeps the old world.
    bool build(const NavBuildInput& input, std::string* error);
    /// True once a build has succeeded.
    bool isBuilt() const { return _crowd != nullptr; }

    /// Adds an agent at the point of the navmesh nearest to position. Returns the null id, with the
    /// reason in *error, when there is no navmesh, a parameter is out of range or the crowd is
    /// full.
    AgentId addAgent(glm::vec3 position, const AgentParams& params, std::string* error = nullptr);
    /// Removes the agent; its id goes stale. A stale id does nothing.
    void removeAgent(AgentId id);
    /// True while id names an agent of this world.
    bool isValid(AgentId id) const;

    /// Sends the agent to the point of the navmesh nearest to destination, or as close to it as
    /// the agent can get. Repeating the current destination does nothing, so it may be set every
    /// frame without disturbing the walk.
    void setDestination(AgentId id, glm::vec3 destination);
    /// Drops the destination: the agent brakes to a halt and has no path.
    void resetPath(AgentId id);
    /// Moves the agent to the point of the navmesh nearest to position at once, at rest; a
    /// destination it had is planned again from there.
    void warp(AgentId id, glm::vec3 position);

    /// Where the agent stands; the origin for a stale id.
    glm::vec3 position(AgentId id) const;
    /// The agent's actual velocity; zero for a stale id.
    glm::vec3 velocity(AgentId id) const;
    /// How far the agent still has to walk along its path: 0 without a destination, the straight
    /// line to the destination while the path is being planned.
    float remainingDistance(AgentId id) const;
    /// True while the agent has a destination and a planned path to it.
    bool hasPath(AgentId id) const;

    /// Advances every agent by dt seconds; a dt that is not a positive number does nothing.
    void update(float dt);

    /// The corners of the shortest walk from the navmesh point nearest to from to the one nearest
    /// to to (or as near as the walk gets), both ends included; empty without a navmesh.
    std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to) const;
    /// The point of the navmesh nearest to point; empty without a navmesh.
    std::optional<glm::vec3> nearestPoint(glm::vec3 point) const;

  private:
    // The length of the walk left, kept with what it was measured from: the agent's position,
    // the end of its path and the path's polygons. Agents standing still or waiting in a queue
    // ask again every frame with all three unchanged.
    struct Measurement {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        std::vector<std::uint64_t> polygons;
        float length = -1.0f;  // below 0 until measured
    };
    struct Agent {
        std::uint32_t generation = 1;
        bool alive = false;
        AgentParams params;
        bool hasDestination = false;
        glm::vec2 requested{0.0f};     // the destination as given, to recognise repeats
        float speedLimit = 0.0f;       // the top speed the crowd was last given
        bool separating = false;       // whether the crowd was last told to keep apart
        mutable Measurement measured;  // the walk left, as last measured

        /// Empties the slot and stales every id that named it.
        void retire() {
            const std::uint32_t next = generation + 1;
            *this = Agent{};
            generation = next;
        }
    };

    const Agent* find(AgentId id) const;
    Agent* find(AgentId id);
    float remainingOf(std::uint32_t index) const;  // measured again only when its inputs changed
    float straightRemaining(std::uint32_t index) const;  // to the path's end, a lower bound
    void applyArrival(std::uint32_t index);

    NavMeshPtr _mesh;
    NavQueryPtr _query;
    CrowdPtr _crowd;
    glm::vec2 _floorMin{0.0f};
    glm::vec2 _floorMax{0.0f};
    std::vector<Agent> _agents;  // indexed like the crowd's agents; slots are never dropped
};

}  // namespace engine::nav
