/*
 * Builds the courier's three states and starts in the wait state. The states come back here to
 * look up a counter by plate code, to reach the plate holder on the courier's own object, and for
 * the rider.
 */
#include "staff/CourierScript.h"

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "player/GrabFoodItem.h"
#include "player/SurgirPratosScript.h"
#include "staff/MotoboyScript.h"

CourierScript::CourierScript() = default;
CourierScript::~CourierScript() = default;

void CourierScript::onStart() {
    checkSetUp("CourierScript");
    if (!_rider) log().error("CourierScript on " + sceneObject().path() + ": needs _rider");
    // All three must exist before the machine starts, because the states change to one another
    // through these pointers.
    WaitState = std::make_unique<CourierWaitState>(&_fsmController, this, _agent, _animator);
    FetchState = std::make_unique<CourierFetchState>(&_fsmController, this, _agent, _animator);
    DeliverState = std::make_unique<CourierDeliverState>(&_fsmController, this, _agent, _animator);
    _fsmController.InitializeFSM(WaitState.get());
}

GrabFoodItem* CourierScript::counterFor(int plateCode) const {
    // If two counters share a plate code, the first one found is used.
    for (GrabFoodItem* counter : world().findComponents<GrabFoodItem>())
        if (counter->_plateNumber == plateCode) return counter;
    return nullptr;
}

SurgirPratosScript* CourierScript::hands() const { return sceneObject().get<SurgirPratosScript>(); }

void CourierScript::fields(engine::FieldVisitor& f) {
    f("_basinPos", _basinPos);
    f("_rider", _rider);
    f("_delivered", _delivered);
    // FetchState is null until onStart has run.
    if (f.loading() || !isRunning()) return;
    f("FetchState", *FetchState);
}
