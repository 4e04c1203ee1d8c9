/*
 * Works out the geometry of a camera that looks along +z and down at the floor. A caller measures
 * the walls with buildingOf, gets a lens from lensFor and may set its topShare. It then either
 * confines the view, with farthestInside for the distance and focusInside for the point looked at,
 * or backs off until everything shows, with nearestShowingAll. cameraPosition turns focus and
 * distance into a place, and the confining functions rest on reachAt for the view's extent around
 * the focus.
 */
#include "player/ViewFraming.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/Physics.h"
#include "platform/SceneObject.h"

namespace framing {

namespace {

constexpr float kFarAway =
    1.0e4f;  // the view's top edge reaches no wall (it looks above the horizon)

float radians(float degrees) { return glm::radians(degrees); }
// Horizontal run per unit of height for a ray at `angle` below the horizon.
float cotangent(float angle) { return std::cos(angle) / std::sin(angle); }

// How far the view reaches from the point it looks at, at `distance`: back to the floor line
// under its bottom edge, ahead to where its top edge meets the walls' top height.
struct Reach {
    float behind, ahead, halfWidth;
};

Reach reachAt(const Lens& lens, float distance, float wallHeight) {
    const float pitch = radians(lens.pitch), half = radians(lens.fov) / 2;
    const float height = distance * std::sin(pitch), back = distance * std::cos(pitch);
    const float top = lens.topEdgeDown(), bottom = pitch + half;
    Reach reach;
    // At pitch 45, fov 30 and distance 10, height and back are both 7.07. The bottom edge looks
    // down at 60 degrees and meets the floor 4.08 from the camera, so behind is 2.99. With no
    // topShare and no wall height, the top edge at 30 degrees lands 12.25 out, so ahead is 5.18.
    reach.behind = back - height * cotangent(bottom);
    reach.ahead = top > 0.01f ? (height - wallHeight) * cotangent(top) - back : kFarAway;
    reach.halfWidth = distance * lens.halfWidthSlope();
    return reach;
}

float clampOrCentre(float wanted, float low, float high) {
    // std::clamp needs low <= high; a view too big for the range gets its middle instead.
    return low <= high ? std::clamp(wanted, low, high) : (low + high) / 2;
}

}  // namespace

float Lens::halfWidthSlope() const { return std::tan(radians(fov) / 2) * aspect; }

float Lens::topEdgeDown() const {
    // A topShare of 0 gives the screen's real top edge; 0.5 makes the factor 0 and gives the
    // centre line.
    return radians(pitch) - std::atan((1 - 2 * topShare) * std::tan(radians(fov) / 2));
}

Building buildingOf(const std::vector<engine::ObjectRef>& walls, float wallHeight,
                    float openFront) {
    Building building;
    building.wallHeight = wallHeight;
    building.openFront = openFront;
    bool first = true;
    for (const engine::ObjectRef& wall : walls) {
        // A hidden wall (a room not open yet) is not part of the building.
        const auto* box =
            wall && wall->activeInHierarchy() ? wall->get<engine::BoxCollider>() : nullptr;
        if (!box) continue;
        const glm::vec3 scale = wall->lossyScale();
        for (float sx : {-0.5f, 0.5f})
            for (float sz : {-0.5f, 0.5f}) {
                // Scaled before it is rotated, so the footprint is in world units: a centred box
                // of size 4 at scale 2 has corners at -4 and 4 along its own axis.
                const glm::vec3 local = (box->center + glm::vec3(sx, 0.0f, sz) * box->size) * scale;
                const glm::vec3 corner = wall->position() + wall->rotation() * local;
                const glm::vec2 floor{corner.x, corner.z};
                // The first corner replaces the zero defaults, which would otherwise stretch the
                // rectangle to the origin. With no usable wall they remain, and empty() is true.
                building.min = first ? floor : glm::min(building.min, floor);
                building.max = first ? floor : glm::max(building.max, floor);
                first = false;
            }
    }
    return building;
}

Lens lensFor(float pitch, float fov, float minHorizontalFov, float aspect) {
    Lens lens;
    lens.aspect = std::max(aspect, 0.01f);
    // Turns the angle wanted across into a vertical one: 60 degrees across at aspect 0.5 needs
    // about 98 degrees.
    const float widened =
        glm::degrees(2 * std::atan(std::tan(radians(minHorizontalFov) / 2) / lens.aspect));
    lens.fov = std::max(fov, widened);
    // Pitch 50 with fov widened from 40 to 60 becomes 60, and the top edge stays 30 degrees down.
    // The outer max keeps the pitch from falling below the scene's when the limit is lower.
    lens.pitch = std::max(pitch, std::min(pitch + (lens.fov - fov) / 2, 90 - lens.fov / 2));
    return lens;
}

glm::vec3 cameraPosition(glm::vec3 focus, const Lens& lens, float distance) {
    const float pitch = radians(lens.pitch);
    return focus + distance * glm::vec3(0.0f, std::sin(pitch), -std::cos(pitch));
}

float farthestInside(const Lens& lens, const Building& building) {
    // The reach grows linearly with the distance: ahead + behind = distance * slope - offset.
    const Reach unit = reachAt(lens, 1.0f, 0.0f), raised = reachAt(lens, 1.0f, building.wallHeight);
    // `lowered` is the reach ahead that the wall height takes away, the same at every distance, so
    // it is added to the depth before dividing. At pitch 45 and fov 30 the slope is about 0.816,
    // so a depth of 8 with no wall height or open front allows a distance of 9.8.
    const float slope = unit.ahead + unit.behind, lowered = unit.ahead - raised.ahead;
    // A top edge at or near the horizon meets no wall, which leaves the width as the limit.
    const float byDepth = unit.ahead < kFarAway
                              ? (building.size().y + building.openFront + lowered) / slope
                              : kFarAway;
    const float byWidth = building.size().x / (2 * lens.halfWidthSlope());
    return std::min(byDepth, byWidth);
}

glm::vec3 focusInside(glm::vec3 wanted, glm::vec3 subject, const Lens& lens, float distance,
                      const Building& building) {
    const Reach reach = reachAt(lens, distance, building.wallHeight);
    glm::vec3 focus = wanted;
    const float nearest = building.min.y - building.openFront + reach.behind,
                farthest = building.max.y - reach.ahead;
    focus.z = nearest <= farthest ? std::clamp(wanted.z, nearest, farthest) : farthest;
    const float pitch = radians(lens.pitch);
    // focus.z must be settled before this, since the subject's depth is measured from the
    // resulting camera. focus.x is still the wanted one, which does no harm because the view
    // direction has no x part.
    const glm::vec3 camera = cameraPosition(focus, lens, distance);
    const float depth = glm::dot(glm::vec3(subject.x, 0.0f, subject.z) - camera,
                                 {0.0f, -std::sin(pitch), std::cos(pitch)});
    const float halfWidth = std::max(depth, 0.0f) * lens.halfWidthSlope();
    focus.x = clampOrCentre(wanted.x, building.min.x + halfWidth, building.max.x - halfWidth);
    return focus;
}

float nearestShowingAll(const Lens& lens, const Building& building, float margin) {
    const glm::vec2 middle = (building.min + building.max) / 2.0f;
    const glm::vec3 focus{middle.x, 0.0f, middle.y};
    // The margin narrows the usable view on both sides: 0.1 leaves 0.8 of the half-screen slope.
    const float pitch = radians(lens.pitch),
                slope = std::tan(radians(lens.fov) / 2) * (1 - 2 * margin);
    const glm::vec3 forward{0.0f, -std::sin(pitch), std::cos(pitch)},
        up{0.0f, std::cos(pitch), std::sin(pitch)};
    // The floor's front corners and the back wall's top corners.
    const glm::vec3 corners[] = {{building.min.x, 0.0f, building.min.y},
                                 {building.max.x, 0.0f, building.min.y},
                                 {building.min.x, building.wallHeight, building.max.y},
                                 {building.max.x, building.wallHeight, building.max.y}};
    auto showsAll = [&](float distance) {
        const glm::vec3 camera = cameraPosition(focus, lens, distance);
        return std::all_of(std::begin(corners), std::end(corners), [&](glm::vec3 corner) {
            const glm::vec3 to = corner - camera;
            const float depth = glm::dot(to, forward);
            // Corners behind the camera are rejected first; the other two tests mean something
            // only for a positive depth.
            return depth > 0 && std::abs(to.x) <= depth * slope * lens.aspect &&
                   std::abs(glm::dot(to, up)) <= depth * slope;
        });
    };
    // Bisection: `high` moves only to distances that show every corner, so the result errs on the
    // far side, and it stays at kFarAway if none does. Sixty halvings shrink the range beyond what
    // a float can resolve.
    float low = 0.1f, high = kFarAway;
    for (int step = 0; step < 60; ++step) {
        const float middleDistance = (low + high) / 2;
        (showsAll(middleDistance) ? high : low) = middleDistance;
    }
    return high;
}

}  // namespace framing
