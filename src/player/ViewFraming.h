#pragma once
// How a camera above the floor frames a walled building on a screen of a given shape. The camera
// faces +z (towards the back wall), pitched down; the floor is y = 0. A narrow screen widens the
// lens and looks down more steeply, so that the room's width is not cut to a strip.

#include <glm/glm.hpp>
#include <vector>

#include "platform/Ref.h"

namespace framing {

/// The building seen from above: the floor rectangle its walls enclose (x, z) and their height.
struct Building {
    glm::vec2 min{0.0f}, max{0.0f};
    float wallHeight = 0;
    float openFront = 0;  // how far the view may reach past the front wall, which stays low
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    glm::vec2 size() const { return max - min; }
};

/// The rectangle that the box colliders of the shown `walls` cover, with walls `wallHeight` high.
Building buildingOf(const std::vector<engine::ObjectRef>& walls, float wallHeight,
                    float openFront = 0);

/// A camera's lens for one screen: pitch below the horizon and vertical field of view (degrees).
struct Lens {
    float pitch = 50;
    float fov = 40;
    float aspect = 16.0f / 9.0f;   // width / height
    float topShare = 0;            // share of the screen's height at the top left to the interface
    float halfWidthSlope() const;  // half the view's width per unit of distance
    float topEdgeDown() const;     // radians below the horizon of the line under that share
};

/// The scene's lens (`pitch`, `fov`) on a screen of `aspect`: widened until the view spans at
/// least `minHorizontalFov` across, and turned down by half the added height so that its top
/// edge looks no farther out, though never past straight down at its bottom edge.
Lens lensFor(float pitch, float fov, float minHorizontalFov, float aspect);

/// Where a camera with `lens` stands to look at the floor point `focus` from `distance`.
glm::vec3 cameraPosition(glm::vec3 focus, const Lens& lens, float distance);

/// The farthest a camera may stand from what it looks at with the whole view inside the
/// building: the top of the screen (below its `topShare`) meets the back wall below its top, its
/// bottom edge the floor at most `openFront` past the front wall, and across the middle the view is
/// no wider than the building.
float farthestInside(const Lens& lens, const Building& building);

/// The floor point nearest `wanted` that a camera at `distance` may look at while its view stays
/// inside the building, its width measured where `subject` stands (so the subject stays in view
/// by a side wall); along a side the view is too big for, it keeps the back wall in view (depth)
/// or centres (width).
glm::vec3 focusInside(glm::vec3 wanted, glm::vec3 subject, const Lens& lens, float distance,
                      const Building& building);

/// The nearest distance from which a camera looking at the building's middle sees all its floor
/// and the top of its back wall, with `margin` (a share of the screen) free at every edge.
float nearestShowingAll(const Lens& lens, const Building& building, float margin);

}  // namespace framing
