#pragma once
// Turns the on-screen joystick into walking: facing, the walk animation and a constant fall
// that keeps the player on the floor. Panels freeze the player through canMove.

#include <glm/glm.hpp>

#include "core/Movement.h"
#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Physics.h"
#include "platform/UI.h"

class UpDownMovement : public Movement {
  public:
    static constexpr float kMinInput = 0.2f;     // shorter (normalised) inputs count as released
    static constexpr float kFallSpeed = 100.0f;  // the fall added to _velocity at start
    static constexpr float kRadToDeg = 57.29578f;

    engine::Ref<engine::CharacterMover>
        _controller;            // moves the body; switched off around a teleport
    float _Speed = 5.0f;        // units per second, whatever the push
    glm::vec3 _velocity{0.0f};  // applied every frame the player may move
    glm::vec3 _movDir{0.0f};    // last walking direction
    engine::Ref<engine::Joystick> _joystick;
    engine::Ref<engine::Animator> _playerAnim;  // the skin's animator ("Walk"); may be absent
    bool isNotWalking = true;                   // true once stood still for timeStopped seconds
    float angleY = 0.0f;                        // last facing angle in degrees
    float timeStopped = 0.0f;                   // release delay before isNotWalking turns true
    float timeStop = 0.0f;                      // countdown of that delay

    void onStart() override;
    void onStep() override;
    void fields(engine::FieldVisitor& f) override;

  private:
    void setWalk(bool walking);
};
