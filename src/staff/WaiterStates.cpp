/*
 * Moves a waiter through its job by polling distances, timers and job flags once per update. The
 * usual round is wait, counter, table, home, and a job given on the way home leads straight back
 * to the counter. Each walking state sets its arrival radius and walk animation on entry and
 * resets them on exit. Both loaded walks have a time limit, so a blocked path cannot hold the
 * waiter for good.
 */
#include "staff/WaiterStates.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/Log.h"
#include "staff/WaiterScript.h"

namespace {
// Written on arriving home (the counter's arrival radius of 0 is hardly ever met).
constexpr const char* kArrivedLine = "Está no GetPlate";
}  // namespace

// ---------------------------------------------------------------- WaiterBaseState

WaiterBaseState::WaiterBaseState(FSMController* fsmController, WaiterScript* npcWaiter,
                                 engine::Ref<engine::NavAgent> agent,
                                 engine::Ref<engine::Animator> animator)
    : HiredAgentState(fsmController, *npcWaiter, agent, animator), _npcWaiter(npcWaiter) {}

// ---------------------------------------------------------------- WaiterGetPlateState

void WaiterGetPlateState::OnEnter() {
    const float distance = _platePos ? distanceTo(_platePos) : 0.0f;  // none: 6 s, as ever
    // Only the part beyond 16 m earns extra time: 26 m at speed 3 gives 6 + 1.5 * 10 / 3 = 11
    // seconds. The floor of 0.1 on the speed keeps the division from blowing up.
    const float beyond = std::max(0.0f, distance - kUsualReach);
    const float walking = _agent ? std::max(_agent->speed, 0.1f) : 1.0f;
    time = kSeconds + kLongWalkAllowance * beyond / walking;
    setWalk(true);
    _distToCounter = 0;
}

void WaiterGetPlateState::OnUpdate() {
    if (walkUntilWithin(_platePos, _distToCounter, _distFromPlate)) {
        _npcWaiter->world().services().log.info(kArrivedLine);
        _fsmController->ChangeState(_npcWaiter->TakeToTableState.get());
        // Without this return, a timer running out in the same update would ask for a second state
        // change.
        return;
    }
    time -= deltaTime();
    // Out of time, it goes on to the table even if the counter has not been reached.
    if (time <= 0) _fsmController->ChangeState(_npcWaiter->TakeToTableState.get());
}

void WaiterGetPlateState::OnExit() {
    setWalk(false);
    _distFromPlate = 0;
}

void WaiterGetPlateState::fields(engine::FieldVisitor& f) {
    f("_platePos", _platePos);
    f("_distToCounter", _distToCounter);
    f("_distFromPlate", _distFromPlate);
    f("numberPlate", numberPlate);
    f("time", time);
}

// ---------------------------------------------------------------- WaiterTakeToTableState

void WaiterTakeToTableState::OnEnter() {
    time = kSeconds;
    setWalk(true);
    _distToTable = 0;
    // The first allowance is short: a waiter that never gets moving turns home after 0.5 seconds.
    // Once it has moved, each halt may last 1 second, since every moving update refills the
    // allowance.
    _timeToChangeTable = kFirstStandStill;
}

void WaiterTakeToTableState::OnUpdate() {
    if (walkUntilWithin(_tablePos, _distToTable, _distFromPlate)) {
        _fsmController->ChangeState(_npcWaiter->GoBackState.get());
        return;
    }
    time -= deltaTime();
    if (time <= 0) {
        _fsmController->ChangeState(_npcWaiter->GoBackState.get());
        return;
    }
    // Standing still means the way is blocked or the table is out of reach: head home.
    if (speed() < kStuckSpeed) {
        _timeToChangeTable -= deltaTime();
        if (_timeToChangeTable <= 0) _fsmController->ChangeState(_npcWaiter->GoBackState.get());
    } else {
        _timeToChangeTable = kStandStill;
    }
}

void WaiterTakeToTableState::OnExit() {
    // OnEnter() puts 0.5 back, so this value only stands while the state is inactive.
    _timeToChangeTable = kAfterExit;
    setWalk(false);
    _distFromPlate = 0;
}

void WaiterTakeToTableState::fields(engine::FieldVisitor& f) {
    f("_tablePos", _tablePos);
    f("_distToTable", _distToTable);
    f("_distFromPlate", _distFromPlate);
    f("_timeToChangeTable", _timeToChangeTable);
    f("time", time);
}

// ---------------------------------------------------------------- WaiterGoBackState

WaiterGoBackState::WaiterGoBackState(FSMController* fsmController, WaiterScript* npcWaiter,
                                     engine::Ref<engine::NavAgent> agent,
                                     engine::Ref<engine::Animator> animator,
                                     engine::ObjectRef initialPos)
    : WaiterBaseState(fsmController, npcWaiter, agent, animator), _initialPos(initialPos) {}

void WaiterGoBackState::OnEnter() {
    setWalk(true);
    _distFromNPC = kArrival;
}

void WaiterGoBackState::OnUpdate() {
    _distToWait = distanceTo(_initialPos);
    // The job is tested before the arrival. The other way round, a job given in the step of
    // arriving would be lost: OnExit() clears this flag, and WaitState looks only at its own.
    if (hasPlaceToGo) {
        _fsmController->ChangeState(_npcWaiter->GetPlateState.get());
    } else if (_distToWait <= _distFromNPC) {
        _npcWaiter->world().services().log.info(kArrivedLine);
        _fsmController->ChangeState(_npcWaiter->WaitState.get());
    } else {
        walkTo(_initialPos);
    }
}

void WaiterGoBackState::OnExit() {
    // A flag left set would start the next walk home with a trip to the counter.
    hasPlaceToGo = false;
    setWalk(false);
    _distFromNPC = 0;
}

void WaiterGoBackState::fields(engine::FieldVisitor& f) {
    f("_initialPos", _initialPos);
    f("hasPlaceToGo", hasPlaceToGo);
    f("_distToWait", _distToWait);
    f("_distFromNPC", _distFromNPC);
}

// ---------------------------------------------------------------- WaiterWaitState

void WaiterWaitState::OnUpdate() {
    if (hasPlaceToGo) _fsmController->ChangeState(_npcWaiter->GetPlateState.get());
}

void WaiterWaitState::OnExit() {
    hasPlaceToGo = false;
    // The other three states all walk and set this again on entry.
    setWalk(true);
}

void WaiterWaitState::fields(engine::FieldVisitor& f) { f("hasPlaceToGo", hasPlaceToGo); }
