#pragma once
// The two states of a cashier: wait at home until cash lies on the floor, then walk from piece to
// piece, nearest first, banking each one before it fades.

#include "core/FSMController.h"
#include "platform/Animation.h"
#include "platform/Navigation.h"
#include "platform/Ref.h"

class CashierScript;
class GrabMoneyScript;
namespace engine {
class FieldVisitor;
}

/// What both cashier states share: the cashier, its agent and its animator.
class CashierBaseState : public BaseState {
  public:
    static constexpr float kStuckSpeed = 0.15f;  // at or below it the agent's path is reset
    static constexpr float kHomeArrival = 0.5f;

    CashierBaseState(FSMController* fsmController, CashierScript* cashier,
                     engine::Ref<engine::NavAgent> agent, engine::Ref<engine::Animator> animator);

  protected:
    void setWalk(bool walking);
    void walkTo(glm::vec3 point);

    CashierScript* _cashier;
    engine::Ref<engine::NavAgent> _agent;
    engine::Ref<engine::Animator> _animator;
};

/// At home, or walking back there; leaves as soon as a piece of cash shows.
class CashierWaitState : public CashierBaseState {
  public:
    using CashierBaseState::CashierBaseState;

    void OnEnter() override {}
    void OnUpdate() override;
    void OnExit() override {}
};

/// Walks to a piece of cash and banks it; then the next nearest, until none is left.
class CashierCollectState : public CashierBaseState {
  public:
    using CashierBaseState::CashierBaseState;

    engine::Ref<GrabMoneyScript> _cash;  // the piece walked to; null once banked or faded

    void OnEnter() override { setWalk(true); }
    void OnUpdate() override;
    void OnExit() override;
    void fields(engine::FieldVisitor& f);
};
