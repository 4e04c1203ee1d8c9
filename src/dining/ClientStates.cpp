/*
 * Carries a visit round its cycle: walk to the seat, order, eat, wait for the plate to be taken,
 * walk out, then start again. Timers and table events trigger the switches, and an order that runs
 * out of patience goes straight to leaving. After a collected plate the visit may return to
 * ordering, first for the guest, then by chance for a second course. Decisions travel between
 * states as flags on the state objects (chooseSecondFood, segundaComida, gotDirtyPlate), set ahead
 * of the switch that uses them and cleared on exit from the state that owns them.
 */
#include "dining/ClientStates.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/AnimatorParams.h"
#include "core/StoredKeys.h"
#include "dining/ClientGeneral.h"
#include "dining/ClientScript.h"
#include "dining/GetCloseTableClient.h"
#include "dining/Menu.h"
#include "platform/Fields.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/World.h"

// ---------------------------------------------------------------- ClientBaseState

ClientBaseState::ClientBaseState(FSMController* fsmController, ClientScript* npcClient,
                                 engine::Ref<engine::Animator> animator)
    : BaseState(fsmController), _npcClient(npcClient), _animator(animator) {}

// The states are not components, so they reach the engine's services through the slot's world;
// _npcClient must not be null.
engine::Time& ClientBaseState::time() const { return _npcClient->world().services().time; }
engine::Random& ClientBaseState::random() const { return _npcClient->world().services().random; }
engine::Preferences& ClientBaseState::prefs() const { return _npcClient->world().services().prefs; }

// A figure without an animator is left as it is.
void ClientBaseState::setWalk(engine::SceneObject& figure, bool walking) {
    if (auto* animator = figure.getInChildren<engine::Animator>(true))
        animator->setBool(anim::Walk, walking);
}

// ---------------------------------------------------------------- ClientGoToTable

ClientGoToTable::ClientGoToTable(FSMController* fsm, ClientScript* npcClient,
                                 engine::Ref<engine::Animator> animator, engine::ObjectRef basinPos)
    : ClientBaseState(fsm, npcClient, animator), _basinPos(basinPos) {}

// The slot stays empty for a random pause between customers; active remains false until a figure
// has really been spawned.
void ClientGoToTable::OnEnter() {
    active = false;
    _timerToGo = random().range(kPauseMin, kPauseMax);
}

// A table whose menu has nothing open yet (a new room's before its first station) seats no one.
bool ClientGoToTable::menuOpen() const {
    // Without a service point there is no menu to consult, so the figure comes anyway. Otherwise
    // one open kind of either course is enough, because chooseOrder draws from both.
    const ClientGeneral* table = _npcClient->_clientGeneral.get();
    if (!table) return true;
    return !menu::openKinds(prefs(), table->_menu, false).empty() ||
           !menu::openKinds(prefs(), table->_menu, true).empty();
}

void ClientGoToTable::OnUpdate() {
    if (!active) {
        // The pause stands still while the menu is closed and runs on once something opens.
        if (!menuOpen()) return;
        _timerToGo -= time().deltaTime();
        if (_timerToGo > 0) return;
        engine::SceneObject* figure = _npcClient->instantiateNPC();
        // The timer stays at or below zero, so the spawn is tried again in the next frame.
        if (!figure) return;  // no spawn point or template: the slot stays empty
        _npcOB = figure;
        // Gives the figure its slot; this state doesn't measure the distance to the seat but waits
        // for onFigureArrived.
        if (auto* close = figure->get<GetCloseTableClient>()) close->clientScript = _npcClient;
        _agentNPC = figure->get<engine::NavAgent>();
        active = true;
        setWalk(*figure, true);
    }
    // Renewed every frame, so the figure follows a seat point that moves.
    if (_agentNPC && _basinPos) _agentNPC->setDestination(_basinPos->position());
}

// The figure is hidden, not destroyed: ClientGetOut shows the same object again for the walk to
// the door.
void ClientGoToTable::OnExit() {
    if (_npcOB) _npcOB->setActive(false);
}

void ClientGoToTable::onFigureArrived() {
    _npcClient->seatParty();
    _fsmController->ChangeState(_npcClient->ClientCallFood.get());
}

void ClientGoToTable::fields(engine::FieldVisitor& f) {
    f("_npcOB", _npcOB);
    f("_timerToGo", _timerToGo);
    f("active", active);
}

// ---------------------------------------------------------------- ClientCallFood

ClientCallFood::ClientCallFood(FSMController* fsm, ClientScript* npcClient,
                               engine::Ref<engine::Animator> animator,
                               engine::Ref<ClientGeneral> clientGen, engine::ObjectRef sitting)
    : ClientBaseState(fsm, npcClient, animator), _clientGen(clientGen), npcSitting(sitting) {}

// Draws evenly from the open kinds: first and second courses for a normal order, second courses
// alone when chooseSecondFood is set. With two first courses and one second course open, the draw
// gives index 0, 1 or 2, a one in three chance each.
int ClientCallFood::chooseOrder() const {
    static const std::vector<int> kFirstRoom;
    const std::vector<int>& tableMenu = _clientGen ? _clientGen->_menu : kFirstRoom;
    std::vector<int> candidates;
    if (!chooseSecondFood) candidates = menu::openKinds(prefs(), tableMenu, false);
    const std::vector<int> seconds = menu::openKinds(prefs(), tableMenu, true);
    candidates.insert(candidates.end(), seconds.begin(), seconds.end());
    // A customer only sits down when the menu has something open (ClientGoToTable), and a second
    // course is only chosen when one is open.
    if (candidates.empty()) return 0;
    return candidates[random().range(0, static_cast<int>(candidates.size()))];
}

// Picks the order and writes it to the table. Food kind and bill must be stored before
// appearBaloon, which uses the kind for the picture and the waiter's job. The bill is fixed here,
// at ordering time, not when the plate is collected.
void ClientCallFood::OnEnter() {
    _muchTimeToChangeEmote = random().range(kMoodStepMin, kMoodStepMax);
    if (npcSitting && !npcSitting->activeSelf()) npcSitting->setActive(true);
    const int kind = chooseOrder();
    // Noted now for the decision after the meal: a customer who already had a second course isn't
    // offered another.
    if (menu::kMenu[kind].secondCourse) _npcClient->ClientWaitGetPlate->segundaComida = true;
    if (!_clientGen) return;
    _clientGen->numberPlate = kind;
    _clientGen->howMuchMoney = menu::cashPieces(prefs(), kind);
    _clientGen->numberEmotion = 0;
    _clientGen->appearBaloon();
}

void ClientCallFood::OnUpdate() {
    _muchTimeToChangeEmote -= time().deltaTime();
    if (_muchTimeToChangeEmote > 0) return;
    // Restarted before plusEmotion, since that call can end the patience and switch the state.
    _muchTimeToChangeEmote = random().range(kMoodStepMin, kMoodStepMax);
    if (_clientGen) _clientGen->plusEmotion();
}

// The restriction holds for a single order, whether it was served or ran out of patience.
void ClientCallFood::OnExit() { chooseSecondFood = false; }

void ClientCallFood::onFoodServed() { _fsmController->ChangeState(_npcClient->ClientEating.get()); }

void ClientCallFood::onPatienceRanOut() {
    _fsmController->ChangeState(_npcClient->ClientGetOut.get());
}

void ClientCallFood::fields(engine::FieldVisitor& f) {
    f("_muchTimeToChangeEmote", _muchTimeToChangeEmote);
    f("chooseSecondFood", chooseSecondFood);
}

// ---------------------------------------------------------------- ClientEating

void ClientEating::OnEnter() { timeToEat = kEatSeconds; }

// Entering the next state is what swaps the food for the dirty plate and calls a dishwasher.
void ClientEating::OnUpdate() {
    timeToEat -= time().deltaTime();
    if (timeToEat <= 0) _fsmController->ChangeState(_npcClient->ClientWaitGetPlate.get());
}

void ClientEating::fields(engine::FieldVisitor& f) { f("timeToEat", timeToEat); }

// ---------------------------------------------------------------- ClientWaitToGetPlate

ClientWaitToGetPlate::ClientWaitToGetPlate(FSMController* fsm, ClientScript* npcClient,
                                           engine::Ref<engine::Animator> animator,
                                           engine::Ref<ClientGeneral> clientGen)
    : ClientBaseState(fsm, npcClient, animator), clientGen(clientGen) {}

void ClientWaitToGetPlate::OnEnter() {
    if (clientGen) clientGen->appearDirtyPlate();
}

// Decides what follows once the plate is gone. The guest goes first: guestCourses drops from 1 to
// 0, so the next pass skips this branch and reaches the second-course draw. That draw yields 0 or
// 1, an even chance, and is made just when a second course is open and none was eaten in this
// round.
void ClientWaitToGetPlate::OnUpdate() {
    if (!gotDirtyPlate) return;
    if (_npcClient->guestCourses > 0) {  // the guest on the second seat orders next
        --_npcClient->guestCourses;
        _fsmController->ChangeState(_npcClient->ClientCallFood.get());
        return;
    }
    const bool secondCourseOpen =
        clientGen && !menu::openKinds(prefs(), clientGen->_menu, true).empty();
    if (!segundaComida && secondCourseOpen && random().range(0, 2) == 1) {
        // Must be set before the switch, because ClientCallFood chooses its order on entry.
        _npcClient->ClientCallFood->chooseSecondFood = true;
        _fsmController->ChangeState(_npcClient->ClientCallFood.get());
    } else {
        _fsmController->ChangeState(_npcClient->ClientGetOut.get());
    }
}

// A gotDirtyPlate left true would make awaitsCollection false at the next meal and end this state
// at once, with the new bill unpaid.
void ClientWaitToGetPlate::OnExit() {
    segundaComida = false;
    gotDirtyPlate = false;
}

// Just records the event; OnUpdate makes the switch in the slot's next frame step.
void ClientWaitToGetPlate::onPlateCollected() { gotDirtyPlate = true; }

void ClientWaitToGetPlate::fields(engine::FieldVisitor& f) {
    f("segundaComida", segundaComida);
    f("gotDirtyPlate", gotDirtyPlate);
}

// ---------------------------------------------------------------- ClientGetOut

ClientGetOut::ClientGetOut(FSMController* fsm, ClientScript* npcClient,
                           engine::Ref<engine::Animator> animator, engine::ObjectRef sitting,
                           engine::ObjectRef door)
    : ClientBaseState(fsm, npcClient, animator), NPCSitOB(sitting), _doorTransform(door) {}

// Swaps the seated figure back for the walking one that was hidden on arrival. If that object no
// longer exists, OnUpdate ends the visit at its first step.
void ClientGetOut::OnEnter() {
    timeToGetOut = kGetOutSeconds;
    if (NPCSitOB) NPCSitOB->setActive(false);
    _npcClient->partyLeaves();
    engine::SceneObject* figure = _npcClient->_npcWalkOB.get();
    if (!figure) return;
    figure->setActive(true);
    _agentNPC = figure->get<engine::NavAgent>();
    setWalk(*figure, true);
}

void ClientGetOut::OnUpdate() {
    timeToGetOut -= time().deltaTime();
    engine::SceneObject* figure = _npcClient->_npcWalkOB.get();
    if (_agentNPC && _doorTransform) {
        // An agent that has almost stopped gets its path cleared, so the destination set next is
        // planned afresh.
        if (glm::length(_agentNPC->velocity()) <= kStuckSpeed) _agentNPC->resetPath();
        _agentNPC->setDestination(_doorTransform->position());
    }
    const bool atDoor =
        figure && _doorTransform &&
        ClientScript::GetDistanceBetweenPos(*_doorTransform, *figure) <= kDoorDistance;
    // The time limit ends the visit when the door is never reached or isn't set, so the table
    // can't stay blocked by a stuck figure.
    if (atDoor || timeToGetOut <= 0 || !figure) endVisit();
}

// The figure is fetched before the switch and removed after it. ClientGoToTable starts with a
// pause and spawns later, so _npcWalkOB isn't replaced in between. Figures with a
// GetCloseTableClient are removed through its destroyThis, others directly.
void ClientGetOut::endVisit() {
    engine::SceneObject* figure = _npcClient->_npcWalkOB.get();
    _fsmController->ChangeState(_npcClient->ClientGoTable.get());
    if (!figure) return;
    if (auto* close = figure->get<GetCloseTableClient>()) {
        close->destroyThis();
    } else {
        figure->destroy();
    }
}

void ClientGetOut::fields(engine::FieldVisitor& f) { f("timeToGetOut", timeToGetOut); }
