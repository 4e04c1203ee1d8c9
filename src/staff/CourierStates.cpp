/*
 * Moves the courier round a loop of wait, fetch and deliver. The wait state stores the wanted
 * plate code in FetchState before changing to it, the fetch state takes that plate at the counter,
 * and the deliver state offers it to the rider and returns to waiting. walkTo serves them all as
 * both the step of a walk and the test for arrival.
 */
#include "staff/CourierStates.h"

#include "core/AnimatorParams.h"
#include "platform/Fields.h"
#include "player/GrabFoodItem.h"
#include "player/SurgirPratosScript.h"
#include "staff/CourierScript.h"
#include "staff/MotoboyScript.h"

// ---------------------------------------------------------------- CourierBaseState

CourierBaseState::CourierBaseState(FSMController* fsmController, CourierScript* courier,
                                   engine::Ref<engine::NavAgent> agent,
                                   engine::Ref<engine::Animator> animator)
    : BaseState(fsmController), _courier(courier), _agent(agent), _animator(animator) {}

void CourierBaseState::setWalk(bool walking) {
    if (_animator) _animator->setBool(anim::Walk, walking);
}

bool CourierBaseState::walkTo(glm::vec3 point, float arrival) {
    // Distance is tested before the agent, so a courier already in place has arrived even without
    // a NavAgent; anywhere else it gets false.
    if (_courier->floorDistance(point) <= arrival) return true;
    if (!_agent) return false;
    if (glm::length(_agent->velocity()) <= kStuckSpeed) _agent->resetPath();
    _agent->setDestination(point);
    return false;
}

// ---------------------------------------------------------------- CourierWaitState

void CourierWaitState::OnUpdate() {
    MotoboyScript* rider = _courier->_rider.get();
    // Plate codes are food kind + 1, which leaves 0 free to mean that nothing is wanted or there
    // is no rider.
    const int wanted = rider ? rider->wantedPlate() : 0;
    // The counter is checked here too; otherwise an order without one would send the courier back
    // and forth between waiting and fetching.
    if (wanted != 0 && _courier->counterFor(wanted)) {
        _courier->FetchState->plateCode = wanted;
        _fsmController->ChangeState(_courier->FetchState.get());
        return;
    }
    if (!_courier->_basinPos) return;
    const bool home = walkTo(_courier->_basinPos->position(), kHomeArrival);
    setWalk(!home);
}

// ---------------------------------------------------------------- CourierFetchState

void CourierFetchState::OnUpdate() {
    // Looked up again on each update, so a counter that is no longer found ends the trip.
    GrabFoodItem* counter = _courier->counterFor(plateCode);
    if (!counter) {
        _fsmController->ChangeState(_courier->WaitState.get());
        return;
    }
    if (!walkTo(counter->sceneObject().position(), kArrival)) return;
    // Without hands the state still changes, and the deliver state then goes straight back to
    // waiting.
    if (SurgirPratosScript* hands = _courier->hands()) hands->grabPlate(plateCode);
    _fsmController->ChangeState(_courier->DeliverState.get());
}

void CourierFetchState::fields(engine::FieldVisitor& f) { f("plateCode", plateCode); }

// ---------------------------------------------------------------- CourierDeliverState

void CourierDeliverState::OnUpdate() {
    MotoboyScript* rider = _courier->_rider.get();
    SurgirPratosScript* hands = _courier->hands();
    // The early return keeps the state while the walk lasts; with the rider or the hands missing
    // it falls through to the change below.
    if (rider && hands && !walkTo(rider->sceneObject().position(), kArrival)) return;
    if (rider && hands) {
        // A plate the rider turns down is put away and not counted, so the next fetch starts with
        // empty hands.
        if (rider->handOver(*hands))
            ++_courier->_delivered;
        else
            hands->grabNothing();
    }
    _fsmController->ChangeState(_courier->WaitState.get());
}
