/*
 * Turns an animator into a pose by looking up its controller's name in one table and calling the
 * driver found there. worldPose and uiPose then add the shake to the driver's result, so drivers
 * need none of their own, and a controller without a driver still shakes.
 */
#include "engine/view/AnimatorPoses.h"

#include <cmath>

#include "platform/Animation.h"

namespace engine::view {

float shakeSway(float secondsSinceShake) {
    constexpr float kSwings = 4.0f;
    constexpr float kPi = 3.14159265f;
    if (secondsSinceShake < 0 || secondsSinceShake >= kShakeSeconds) return 0;
    const float t = secondsSinceShake / kShakeSeconds;
    // Four full swings that fade linearly. At 0.025 s, t is 0.0625, the sine is at its peak and
    // the result is about 0.94.
    return std::sin(t * kSwings * 2.0f * kPi) * (1.0f - t);
}

Pose PoseDrivers::world(const Animator& animator, const PoseClock& clock) const {
    const auto driver = _world.find(animator.controller);
    return driver == _world.end() ? Pose{} : driver->second(animator, clock);
}

UiPose PoseDrivers::ui(const Animator& animator, const PoseClock& clock) const {
    const auto driver = _ui.find(animator.controller);
    return driver == _ui.end() ? UiPose{} : driver->second(animator, clock);
}

PoseDrivers& poseDrivers() {
    static PoseDrivers drivers;
    return drivers;
}

// Whatever its controller, an animator shakes its object for a moment after "Shake".
Pose worldPose(const Animator& animator, float clock, float phase, float age) {
    Pose pose = poseDrivers().world(animator, {clock, phase, age});
    pose.offset.x += 0.12f * shakeSway(animator.secondsSinceChange("Shake"));
    return pose;
}

UiPose uiPose(const Animator& animator, float clock, float age) {
    UiPose pose = poseDrivers().ui(animator, {clock, 0.0f, age});
    pose.shift.x += 0.08f * shakeSway(animator.secondsSinceChange("Shake"));
    return pose;
}

}  // namespace engine::view
