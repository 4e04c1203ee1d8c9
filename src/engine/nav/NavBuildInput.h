#pragma once
// What the navmesh is baked from: the walkable floor (flat, at y = 0) and the obstacles standing on
// it, all given in the floor plane (x, z).

#include <vector>

namespace engine::nav {

/// An axis-aligned walkable rectangle of the floor; rectangles may touch or overlap.
struct FloorRect {
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;
    bool operator==(const FloorRect&) const = default;
};

/// A box standing on the floor, turned about the vertical axis.
struct BoxObstacle {
    float centerX = 0.0f;
    float centerZ = 0.0f;
    float halfExtentX = 0.0f;  // before turning
    float halfExtentZ = 0.0f;
    float yaw = 0.0f;  // radians about +y, as glm::rotate(yaw, {0, 1, 0})
    bool operator==(const BoxObstacle&) const = default;
};

/// A round obstacle (a pillar, a round table) standing on the floor.
struct CircleObstacle {
    float centerX = 0.0f;
    float centerZ = 0.0f;
    float radius = 0.0f;
    bool operator==(const CircleObstacle&) const = default;
};

/// Everything a bake needs. Distances are in world units.
struct NavBuildInput {
    std::vector<FloorRect> floor;  // at least one, each with an area
    std::vector<BoxObstacle> boxes;
    std::vector<CircleObstacle> circles;
    float agentRadius = 0.4f;  // clearance kept from walls and obstacles; > 0
    float agentHeight = 1.8f;  // > 0
    float cellSize = 0.1f;     // bake resolution in the floor plane; smaller is finer and slower
    int maxAgents = 64;        // how many agents the crowd can hold at once
    bool operator==(const NavBuildInput&) const = default;
};

}  // namespace engine::nav
