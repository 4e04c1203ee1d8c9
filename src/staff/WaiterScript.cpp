/*
 * Owns the waiter's four states and passes jobs and outside signals to them. sendTo() fills in the
 * counter, food and table and flags the current state, which sets off in its next update.
 * takeToTable() and goBack() switch the machine directly, whatever state it is in.
 */
#include "staff/WaiterScript.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

WaiterScript::WaiterScript() = default;
WaiterScript::~WaiterScript() = default;

void WaiterScript::onStart() {
    checkSetUp("WaiterScript");
    OnInitializeFSM();
}

void WaiterScript::OnInitializeFSM() {
    GetPlateState = std::make_unique<WaiterGetPlateState>(&_fsmController, this, _agent, _animator);
    TakeToTableState =
        std::make_unique<WaiterTakeToTableState>(&_fsmController, this, _agent, _animator);
    // The home reference is copied here, so a later change of _basinPos does not reach
    // GoBackState.
    GoBackState =
        std::make_unique<WaiterGoBackState>(&_fsmController, this, _agent, _animator, _basinPos);
    WaitState = std::make_unique<WaiterWaitState>(&_fsmController, this, _agent, _animator);
    _fsmController.InitializeFSM(WaitState.get());
}

bool WaiterScript::isFree() const {
    return isRunning() && (_fsmController._currentState == GoBackState.get() ||
                           _fsmController._currentState == WaitState.get());
}

void WaiterScript::sendTo(const engine::ObjectRef& counter, std::optional<int> foodKind,
                          engine::SceneObject* table) {
    if (foodKind) GetPlateState->numberPlate = *foodKind;
    GetPlateState->_platePos = counter;
    TakeToTableState->_tablePos = table;
    // Each of the two free states reads only its own flag. Set on the wrong one, the job would not
    // start now, and the flag would set off a stray walk later.
    if (_fsmController._currentState == GoBackState.get())
        GoBackState->hasPlaceToGo = true;
    else
        WaitState->hasPlaceToGo = true;
}

int WaiterScript::plateSentFor() const {
    // Turns the food kind into a plate code: kind 2 gives 3, and 0 means the states are not built
    // yet.
    return GetPlateState ? GetPlateState->numberPlate + 1 : 0;
}

bool WaiterScript::isSentTo(const engine::SceneObject& table) const {
    return TakeToTableState && TakeToTableState->_tablePos.get() == &table;
}

void WaiterScript::takeToTable() {
    if (isRunning()) _fsmController.ChangeState(TakeToTableState.get());
}

void WaiterScript::goBack() {
    if (isRunning()) _fsmController.ChangeState(GoBackState.get());
}

void WaiterScript::fields(engine::FieldVisitor& f) {
    f("_basinPos", _basinPos);
    // The states' own values, for the state dump and test scripts (they exist from the start on).
    if (f.loading() || !isRunning()) return;
    f("GetPlateState", *GetPlateState);
    f("TakeToTableState", *TakeToTableState);
    f("GoBackState", *GoBackState);
    f("WaitState", *WaitState);
}
