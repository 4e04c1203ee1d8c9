#include "engine/view/AnimatorPoses.h"

#include "platform/Animation.h"

namespace engine::view {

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

Pose worldPose(const Animator& animator, float clock, float phase, float age) {
    return poseDrivers().world(animator, {clock, phase, age});
}

UiPose uiPose(const Animator& animator, float clock, float age) {
    return poseDrivers().ui(animator, {clock, 0.0f, age});
}

}  // namespace engine::view
