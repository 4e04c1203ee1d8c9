#pragma once
// The three states of the delivery hire: wait at home until the rider has an open order, fetch
// the plate of its first open balloon from that food's counter, carry it to the rider's window.

#include <glm/glm.hpp>

#include "core/FSMController.h"
#include "platform/Animation.h"
#include "platform/Navigation.h"
#include "platform/Ref.h"

class CourierScript;
namespace engine {
class FieldVisitor;
}

/// What every courier state shares: the courier, its agent and its animator.
class CourierBaseState : public BaseState {
  public:
    static constexpr float kStuckSpeed = 0.15f;  // at or below it the agent's path is reset
    static constexpr float kArrival = 1.3f;      // a counter or the window is reached within it
    static constexpr float kHomeArrival = 0.5f;

    CourierBaseState(FSMController* fsmController, CourierScript* courier,
                     engine::Ref<engine::NavAgent> agent, engine::Ref<engine::Animator> animator);

  protected:
    void setWalk(bool walking);
    /// Walks on towards the point; true once within `arrival` of it.
    bool walkTo(glm::vec3 point, float arrival);

    CourierScript* _courier;
    engine::Ref<engine::NavAgent> _agent;
    engine::Ref<engine::Animator> _animator;
};

/// At home, or walking back there; leaves when the rider waits for a plate.
class CourierWaitState : public CourierBaseState {
  public:
    using CourierBaseState::CourierBaseState;

    void OnEnter() override {}
    void OnUpdate() override;
    void OnExit() override { setWalk(false); }
};

/// Walks to the counter of the plate the rider wants and takes it.
class CourierFetchState : public CourierBaseState {
  public:
    using CourierBaseState::CourierBaseState;

    int plateCode = 0;  // the plate being fetched (food kind + 1)

    void OnEnter() override { setWalk(true); }
    void OnUpdate() override;
    void OnExit() override { setWalk(false); }
    void fields(engine::FieldVisitor& f);
};

/// Carries the plate to the rider's window and hands it over; a plate the order no longer wants
/// (the player brought it first) is put away.
class CourierDeliverState : public CourierBaseState {
  public:
    using CourierBaseState::CourierBaseState;

    void OnEnter() override { setWalk(true); }
    void OnUpdate() override;
    void OnExit() override { setWalk(false); }
};
