#pragma once
// Small floors the navigation tests walk on, and a fixed-step clock to walk them with.

#include <functional>

#include "engine/nav/NavWorld.h"

namespace engine::nav::test {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kArrived = 0.15f;  // the game's "has arrived" distance

/// A bare w x d floor from the origin.
inline NavBuildInput openFloor(float w, float d) {
    NavBuildInput input;
    input.floor = {{0.0f, 0.0f, w, d}};
    return input;
}

/// A 12 x 8 floor split at x = 6 by a wall of three boxes from z = 0 to z = 6; the way round is
/// the 2-unit gap at the far end.
inline NavBuildInput walledFloor() {
    NavBuildInput input = openFloor(12.0f, 8.0f);
    for (float z : {1.0f, 3.0f, 5.0f}) input.boxes.push_back({6.0f, z, 0.25f, 1.0f, 0.0f});
    return input;
}

/// A 14 x 2 corridor along x: two agents just fit side by side.
inline NavBuildInput corridor() { return openFloor(14.0f, 2.0f); }

/// Steps the world one frame at a time for up to seconds, calling frame() before each step as the
/// game would; stops as soon as frame() returns true. Returns the simulated seconds.
inline float runFor(NavWorld& world, float seconds, const std::function<bool()>& frame) {
    float t = 0.0f;
    for (; t < seconds; t += kFrame) {
        if (frame()) break;
        world.update(kFrame);
    }
    return t;
}

}  // namespace engine::nav::test
