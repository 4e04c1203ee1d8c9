/*
 * Moves a dishwasher round a loop of searching, fetching, going to the sink and washing. The two
 * walks end by distance, while searching and washing end when NPCWashDishes sets their flag
 * through sendTo() or plateWashed(). Each flag is cleared on leaving its state, so one signal
 * drives one change. Neither walk has a time limit, unlike a waiter's.
 */
#include "staff/WashDishesStates.h"

#include "platform/Fields.h"
#include "staff/NPCWashDishes.h"

// ---------------------------------------------------------------- WashDishesBaseState

WashDishesBaseState::WashDishesBaseState(FSMController* fsmController, NPCWashDishes* npcWashDishes,
                                         engine::Ref<engine::NavAgent> agent,
                                         engine::Ref<engine::Animator> animator)
    : HiredAgentState(fsmController, *npcWashDishes, agent, animator),
      _npcWashDishes(npcWashDishes) {}

// ---------------------------------------------------------------- WashDishesGetPlateState

void WashDishesGetPlateState::OnEnter() {
    setWalk(true);
    _distToTable = kArrival;
}

void WashDishesGetPlateState::OnUpdate() {
    // Arrival only changes the state; the plate in the hands is switched on separately, through
    // holdDirtyPlate().
    if (walkUntilWithin(_platePos, _distToTable, _distFromPlate))
        _fsmController->ChangeState(_npcWashDishes->GoWashState.get());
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

WashDishesGoWashState::WashDishesGoWashState(FSMController* fsmController,
                                             NPCWashDishes* npcWashDishes,
                                             engine::Ref<engine::NavAgent> agent,
                                             engine::Ref<engine::Animator> animator,
                                             std::vector<engine::ObjectRef> washPoints)
    : WashDishesBaseState(fsmController, npcWashDishes, agent, animator),
      _washPoints(std::move(washPoints)),
      _washbasinPos(_washPoints.empty() ? engine::ObjectRef() : _washPoints.front()) {}

// The sink is chosen anew on each entry, measured from where the dishwasher stands after the
// pick-up, so the choice can differ from table to table.
void WashDishesGoWashState::OnEnter() {
    setWalk(true);
    _distToWash = kArrival;
    // Its own sink unless a shown other one is nearer; a hidden room's sink is never chosen.
    _washbasinPos = _washPoints.empty() ? engine::ObjectRef() : _washPoints.front();
    // With its own sink 8 m away and two shown ones at 5 m, the first of those two wins, as only a
    // strictly shorter distance replaces the choice. If its own reference is empty, the first
    // shown point takes its place.
    for (const engine::ObjectRef& point : _washPoints)
        if (point && point->activeInHierarchy() &&
            (!_washbasinPos || distanceTo(point) < distanceTo(_washbasinPos)))
            _washbasinPos = point;
}

void WashDishesGoWashState::OnUpdate() {
    // From here on isWashing() reports true, until plateWashed() releases the dishwasher.
    if (walkUntilWithin(_washbasinPos, _distToWash, _distFromBasin))
        _fsmController->ChangeState(_npcWashDishes->WashingState.get());
}

void WashDishesGoWashState::OnExit() {
    setWalk(false);
    _distFromBasin = 0;
}

void WashDishesGoWashState::fields(engine::FieldVisitor& f) {
    f("_washPoints", _washPoints);
    f("_washbasinPos", _washbasinPos);
    f("_distToWash", _distToWash);
    f("_distFromBasin", _distFromBasin);
}

// ---------------------------------------------------------------- WashDishesSearchingState

void WashDishesSearchingState::OnUpdate() {
    // The table itself was already stored in GetPlateState by sendTo(), so the flag is all that is
    // needed here.
    if (hasPlateToWash)
        _fsmController->ChangeState(_npcWashDishes->GetPlateState.get());
    else
        setWalk(false);
}

// Left set, the flag would make isSearching() false in the next search and send the dishwasher
// back to the old table.
void WashDishesSearchingState::OnExit() { hasPlateToWash = false; }

void WashDishesSearchingState::fields(engine::FieldVisitor& f) {
    f("hasPlateToWash", hasPlateToWash);
}

// ---------------------------------------------------------------- WashDishesWashingState

void WashDishesWashingState::OnUpdate() {
    if (HasWashPlate) _fsmController->ChangeState(_npcWashDishes->SearchingState.get());
}

// Left set, it would end the next washing in its first update.
void WashDishesWashingState::OnExit() { HasWashPlate = false; }

void WashDishesWashingState::fields(engine::FieldVisitor& f) { f("HasWashPlate", HasWashPlate); }
