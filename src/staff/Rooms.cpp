/*
 * Finds the room of a point by testing it against the floor rectangles collected at construction.
 */
#include "staff/Rooms.h"

#include "platform/World.h"

namespace staff {

Floors::Floors(const engine::World& world) {
    for (const engine::NavFloor* floor : world.findComponents<engine::NavFloor>(true))
        _floors.push_back(floor);
}

const engine::SceneObject* Floors::under(glm::vec3 point) const {
    const engine::SceneObject* found = nullptr;
    float foundArea = 0;
    for (const engine::NavFloor* floor : _floors) {
        const glm::vec3 centre = floor->sceneObject().position();
        const glm::vec2 half = glm::vec2(floor->size.x, floor->size.z) * 0.5f;
        // Height and rotation play no part: the rectangle lies along the world axes around the
        // object's position, and half.y holds the z extent.
        if (glm::abs(point.x - centre.x) > half.x || glm::abs(point.z - centre.z) > half.y)
            continue;
        const float area = half.x * half.y;
        // Strictly smaller, so of two equal floors the first listed wins.
        if (!found || area < foundArea) {
            found = &floor->sceneObject();
            foundArea = area;
        }
    }
    return found;
}

}  // namespace staff
