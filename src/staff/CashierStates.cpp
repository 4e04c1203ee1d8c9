/*
 * Runs the cashier as a loop of two states. The wait state asks nearestCash on each update and
 * passes a find to the collect state through _cash, or else walks home. The collect state walks to
 * _cash, banks it within kReach and looks for another on the next update, going back to waiting
 * when there is none.
 */
#include "staff/CashierStates.h"

#include <glm/glm.hpp>

#include "core/AnimatorParams.h"
#include "dining/GrabMoneyScript.h"
#include "platform/Fields.h"
#include "staff/CashierScript.h"

// ---------------------------------------------------------------- CashierBaseState

CashierBaseState::CashierBaseState(FSMController* fsmController, CashierScript* cashier,
                                   engine::Ref<engine::NavAgent> agent,
                                   engine::Ref<engine::Animator> animator)
    : BaseState(fsmController), _cashier(cashier), _agent(agent), _animator(animator) {}

void CashierBaseState::setWalk(bool walking) {
    if (_animator) _animator->setBool(anim::Walk, walking);
}

void CashierBaseState::walkTo(glm::vec3 point) {
    if (!_agent) return;
    // This runs on each update of a walk, so an agent at 0.15 or slower, standing still included,
    // has its path cleared before the destination is set again.
    if (glm::length(_agent->velocity()) <= kStuckSpeed) _agent->resetPath();
    _agent->setDestination(point);
}

// ---------------------------------------------------------------- CashierWaitState

void CashierWaitState::OnUpdate() {
    if (GrabMoneyScript* cash = _cashier->nearestCash()) {
        // Set before the change, so the first collecting update already has its target.
        _cashier->CollectState->_cash = cash;
        _fsmController->ChangeState(_cashier->CollectState.get());
        return;
    }
    // Without a _basinPos the cashier counts as being home: the walk flag goes off and no
    // destination is set.
    const bool away = _cashier->_basinPos &&
                      _cashier->floorDistance(_cashier->_basinPos->position()) > kHomeArrival;
    setWalk(away);
    if (away) walkTo(_cashier->_basinPos->position());
}

// ---------------------------------------------------------------- CashierCollectState

void CashierCollectState::OnUpdate() {
    // A target is kept while it exists, even if a nearer piece appears during the walk.
    if (!_cash) _cash = _cashier->nearestCash();
    if (!_cash) {
        _fsmController->ChangeState(_cashier->WaitState.get());
        return;
    }
    const glm::vec3 at = _cash->sceneObject().position();
    if (_cashier->floorDistance(at) <= CashierScript::kReach) {
        _cashier->bank(*_cash);
        // Cleared whether or not the banking succeeded, so the next update chooses afresh.
        _cash = nullptr;
    } else {
        walkTo(at);
    }
}

void CashierCollectState::OnExit() {
    setWalk(false);
    _cash = nullptr;
}

void CashierCollectState::fields(engine::FieldVisitor& f) { f("_cash", _cash); }
