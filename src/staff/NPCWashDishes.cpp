/*
 * Builds the dishwasher's four states and gives the outside a few calls to steer them. A job
 * arrives through sendTo(), the states then walk by themselves to the table and the sink, and
 * plateWashed() ends the washing and frees the agent for the next table. The calls work by setting
 * fields of the state objects, which exist only after onStart().
 */
#include "staff/NPCWashDishes.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "staff/HoldingDirtyPlateNPC.h"

NPCWashDishes::NPCWashDishes() = default;
NPCWashDishes::~NPCWashDishes() = default;

void NPCWashDishes::onStart() {
    checkSetUp("NPCWashDishes");
    OnInitializeFSM();
}

void NPCWashDishes::OnInitializeFSM() {
    GetPlateState =
        std::make_unique<WashDishesGetPlateState>(&_fsmController, this, _agent, _animator);
    // Its own sink goes first, because WashDishesGoWashState takes the front entry as its default.
    std::vector<engine::ObjectRef> washPoints{_basinPos};
    washPoints.insert(washPoints.end(), _otherBasinPos.begin(), _otherBasinPos.end());
    GoWashState = std::make_unique<WashDishesGoWashState>(&_fsmController, this, _agent, _animator,
                                                          std::move(washPoints));
    SearchingState =
        std::make_unique<WashDishesSearchingState>(&_fsmController, this, _agent, _animator);
    WashingState =
        std::make_unique<WashDishesWashingState>(&_fsmController, this, _agent, _animator);
    // Comes last: the states reach one another through this object's pointers, so all four must
    // exist before the machine runs. The machine gets a plain pointer; ownership stays here.
    _fsmController.InitializeFSM(SearchingState.get());
}

bool NPCWashDishes::isSearching() const {
    // A table handed out in this frame counts: a second one would overwrite it and be lost.
    return isRunning() && _fsmController._currentState == SearchingState.get() &&
           !SearchingState->hasPlateToWash;
}

void NPCWashDishes::sendTo(const engine::ObjectRef& table) {
    GetPlateState->_platePos = table;
    SearchingState->hasPlateToWash = true;
}

// Leaving GetPlateState does not clear the table, so this stays true after the pick-up, until
// another table is set.
bool NPCWashDishes::isSentTo(const engine::SceneObject& table) const {
    return GetPlateState && GetPlateState->_platePos.get() == &table;
}

void NPCWashDishes::holdDirtyPlate() { showDirtyPlate(true); }

bool NPCWashDishes::isWashing() const {
    return isRunning() && _fsmController._currentState == WashingState.get();
}

// The flag is read in the washing state's next update; the plate in the hands disappears at once.
void NPCWashDishes::plateWashed() {
    WashingState->HasWashPlate = true;
    showDirtyPlate(false);
}

void NPCWashDishes::showDirtyPlate(bool shown) {
    auto* holding = sceneObject().get<HoldingDirtyPlateNPC>();
    if (holding && holding->_dirtyPlateOB) holding->_dirtyPlateOB->setActive(shown);
}

void NPCWashDishes::fields(engine::FieldVisitor& f) {
    f("_basinPos", _basinPos);
    f("_otherBasinPos", _otherBasinPos);
    // The states' own values, for the state dump and test scripts (they exist from the start on).
    if (f.loading() || !isRunning()) return;
    f("GetPlateState", *GetPlateState);
    f("GoWashState", *GoWashState);
    f("SearchingState", *SearchingState);
    f("WashingState", *WashingState);
}
