/*
 * Each step turns the joystick's direction into a yaw, moves the controller along the new facing,
 * then applies `_velocity` as a separate move. `isNotWalking` clears at once on walking but is set
 * only when the release countdown runs out, so a pause shorter than `timeStopped` still counts as
 * walking.
 */
#include "player/UpDownMovement.h"

#include <cmath>

#include "core/AnimatorParams.h"
#include "platform/Fields.h"
#include "platform/Time.h"

void UpDownMovement::fields(engine::FieldVisitor& f) {
    f("_controller", _controller);
    f("_Speed", _Speed);
    f("_velocity", _velocity);
    f("_movDir", _movDir);
    f("canMove", canMove);
    f("_joystick", _joystick);
    f("_playerAnim", _playerAnim);
    f("isNotWalking", isNotWalking);
    f("angleY", angleY);
    f("timeStopped", timeStopped);
    f("timeStop", timeStop);
}

// Subtracted once, so the fall has a constant speed and does not accelerate.
void UpDownMovement::onStart() { _velocity.y -= kFallSpeed; }

void UpDownMovement::setWalk(bool walking) {
    if (_playerAnim) _playerAnim->setBool(anim::Walk, walking);
}

void UpDownMovement::onStep() {
    if (!canMove) {
        setWalk(false);
        isNotWalking = true;
        return;  // a frozen player does not even fall
    }
    const float dt = time().deltaTime();
    glm::vec3 input{0.0f};
    if (_joystick) input = {_joystick->horizontal(), 0.0f, _joystick->vertical()};
    const glm::vec3 direction = glm::length(input) > 0.0f ? glm::normalize(input) : input;

    if (glm::length(direction) >= kMinInput) {
        timeStop = timeStopped;
        // With x as the first argument, a yaw of 0 faces +z and a push towards +x gives 90
        // degrees.
        const float angle = std::atan2(direction.x, direction.z) * kRadToDeg;
        sceneObject().setYaw(angle);
        // Read after setYaw, so the move follows the new facing.
        _movDir = sceneObject().forward();
        if (_controller) _controller->move(glm::normalize(_movDir) * _Speed * dt);
        setWalk(true);
        isNotWalking = false;
        angleY = angle;
    } else {
        setWalk(false);
        timeStop -= dt;
        if (timeStop <= 0.0f) isNotWalking = true;
    }
    if (_controller) _controller->move(_velocity * dt);
}
