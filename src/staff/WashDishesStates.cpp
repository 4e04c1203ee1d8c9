#include "staff/WashDishesStates.h"

#include <glm/glm.hpp>

#include "platform/Fields.h"
#include "staff/NPCWashDishes.h"

// ---------------------------------------------------------------- WashDishesBaseState

WashDishesBaseState::WashDishesBaseState(FSMController* fsmController, NPCWashDishes* npcWashDishes,
                                         engine::Ref<engine::NavAgent> agent, engine::Ref<engine::Animator> animator)
    : BaseState(fsmController), _npcWashDishes(npcWashDishes), _agent(agent), _animator(animator) {}

void WashDishesBaseState::setWalk(bool walking) {
    if (_animator) _animator->setBool("Walk", walking);
}

void WashDishesBaseState::walkTo(const engine::ObjectRef& point) {
    if (!_agent) return;
    if (glm::length(_agent->velocity()) <= kStuckSpeed) _agent->resetPath();
    if (point) _agent->setDestination(point->position());
}

float WashDishesBaseState::distanceTo(const engine::ObjectRef& point) const {
    // A missing point is never reached: the dishwasher keeps walking, as with an unreachable one.
    return point ? _npcWashDishes->GetDistanceBetweenPos(point->position()) : 1e9f;
}

// ---------------------------------------------------------------- WashDishesGetPlateState

void WashDishesGetPlateState::OnEnter() {
    setWalk(true);
    _distToTable = kArrival;
}

void WashDishesGetPlateState::OnUpdate() {
    _distFromPlate = distanceTo(_platePos);
    if (_distFromPlate <= _distToTable)
        _fsmController->ChangeState(_npcWashDishes->GoWashState.get());
    else
        walkTo(_platePos);
}

void WashDishesGetPlateState::OnExit() {
    setWalk(false);
    _distFromPlate = 0;
}

void WashDishesGetPlateState::fields(engine::FieldVisitor& f) {
    f("_platePos", _platePos);
    f("_distToTable", _distToTable);
    f("_distFromPlate", _distFromPlate);
}

// ---------------------------------------------------------------- WashDishesGoWashState

WashDishesGoWashState::WashDishesGoWashState(FSMController* fsmController, NPCWashDishes* npcWashDishes,
                                             engine::Ref<engine::NavAgent> agent,
                                             engine::Ref<engine::Animator> animator, engine::ObjectRef washbasinPos)
    : WashDishesBaseState(fsmController, npcWashDishes, agent, animator), _washbasinPos(washbasinPos) {}

void WashDishesGoWashState::OnEnter() {
    setWalk(true);
    _distToWash = kArrival;
}

void WashDishesGoWashState::OnUpdate() {
    _distFromBasin = distanceTo(_washbasinPos);
    if (_distFromBasin <= _distToWash)
        _fsmController->ChangeState(_npcWashDishes->WashingState.get());
    else
        walkTo(_washbasinPos);
}

void WashDishesGoWashState::OnExit() {
    setWalk(false);
    _distFromBasin = 0;
}

void WashDishesGoWashState::fields(engine::FieldVisitor& f) {
    f("_washbasinPos", _washbasinPos);
    f("_distToWash", _distToWash);
    f("_distFromBasin", _distFromBasin);
}

// ---------------------------------------------------------------- WashDishesSearchingState

void WashDishesSearchingState::OnUpdate() {
    if (hasPlateToWash)
        _fsmController->ChangeState(_npcWashDishes->GetPlateState.get());
    else
        setWalk(false);
}

void WashDishesSearchingState::OnExit() { hasPlateToWash = false; }

void WashDishesSearchingState::fields(engine::FieldVisitor& f) { f("hasPlateToWash", hasPlateToWash); }

// ---------------------------------------------------------------- WashDishesWashingState

void WashDishesWashingState::OnUpdate() {
    if (HasWashPlate) _fsmController->ChangeState(_npcWashDishes->SearchingState.get());
}

void WashDishesWashingState::OnExit() { HasWashPlate = false; }

void WashDishesWashingState::fields(engine::FieldVisitor& f) { f("HasWashPlate", HasWashPlate); }
