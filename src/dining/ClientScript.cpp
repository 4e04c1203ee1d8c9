/*
 * Owns the five states of a table's customer and connects them to the scene. onStart builds the
 * states and starts the machine, onStep runs the current one once per frame, and the event methods
 * pass news from the figure and the table to whichever state is current. The states reach one
 * another and share the walking figure and guestCourses through this object, so it has to outlive
 * them.
 */
#include "dining/ClientScript.h"

#include "dining/ClientGeneral.h"
#include "dining/RandomOffset.h"
#include "dining/SecondSeat.h"
#include "platform/Log.h"
#include "platform/World.h"

ClientScript::ClientScript() = default;
ClientScript::~ClientScript() = default;

// Returns null without a spawn point. The figure spawns unrotated (the identity quaternion) and is
// kept in _npcWalkOB, where ClientGetOut later finds it to walk it out.
engine::SceneObject* ClientScript::instantiateNPC() {
    if (!transformInstantiateNPC) return nullptr;
    const glm::vec3 at = transformInstantiateNPC->position() + dining::randomOffset(random(), size);
    engine::SceneObject* figure =
        world().spawn(prefabNPCWalk, at, glm::quat(1, 0, 0, 0), transformInstantiateNPC.get());
    _npcWalkOB = figure;
    return figure;
}

float ClientScript::GetDistanceBetweenPos(const engine::SceneObject& destinyPos,
                                          const engine::SceneObject& oneWalking) {
    return glm::distance(destinyPos.position(), oneWalking.position());
}

// Meaningful once isRunning is true; before that both sides are null and compare equal.
bool ClientScript::isOrdering() const {
    return _fsmController._currentState == ClientCallFood.get();
}

bool ClientScript::awaitsCollection() const {
    // The customer leaves this state only in its own frame step, while a long frame runs several
    // physics steps: the plate is collected, and the bill paid, once per visit.
    return _fsmController._currentState == ClientWaitGetPlate.get() &&
           !ClientWaitGetPlate->gotDirtyPlate;
}

// The purchase is read on arrival, so a seat bought during a visit counts from the next party on.
void ClientScript::seatParty() {
    guestCourses = seats::isBought(prefs(), _secondSeatPlace) ? 1 : 0;
    if (_npcGuestOB) _npcGuestOB->setActive(guestCourses > 0);
}

// Clearing the count also drops a guest's course that was never ordered, as when the first order
// runs out of patience.
void ClientScript::partyLeaves() {
    guestCourses = 0;
    if (_npcGuestOB) _npcGuestOB->setActive(false);
}

void ClientScript::figureArrived() {
    if (isRunning()) currentState()->onFigureArrived();
}

void ClientScript::foodServed() {
    if (isRunning()) currentState()->onFoodServed();
}

void ClientScript::patienceRanOut() {
    if (isRunning()) currentState()->onPatienceRanOut();
}

void ClientScript::plateCollected() {
    if (isRunning()) currentState()->onPlateCollected();
}

void ClientScript::onCreated() { _animator = sceneObject().get<engine::Animator>(); }

// A missing template or spawn point is just logged: the machine still runs, but ClientGoToTable
// gets no figure and stays in its first phase. The states take copies of the scene references
// here, so later changes to those fields don't reach them.
void ClientScript::onStart() {
    if (!prefabNPCWalk || !transformInstantiateNPC)
        log().error("ClientScript on " + sceneObject().path() +
                    ": needs prefabNPCWalk and transformInstantiateNPC");
    ClientGoTable = std::make_unique<ClientGoToTable>(&_fsmController, this, _animator, _basinPos);
    ClientCallFood = std::make_unique<::ClientCallFood>(&_fsmController, this, _animator,
                                                        _clientGeneral, _npcSittingOB);
    ClientEating = std::make_unique<::ClientEating>(&_fsmController, this, _animator);
    ClientWaitGetPlate =
        std::make_unique<ClientWaitToGetPlate>(&_fsmController, this, _animator, _clientGeneral);
    ClientGetOut =
        std::make_unique<::ClientGetOut>(&_fsmController, this, _animator, _npcSittingOB, doorToGo);
    // Comes last because the states use one another through the pointers above, and because a
    // current state is what makes isRunning true.
    _fsmController.InitializeFSM(ClientGoTable.get());
}

void ClientScript::onStep() {
    if (isRunning()) _fsmController._currentState->OnUpdate();
}

void ClientScript::fields(engine::FieldVisitor& f) {
    f("prefabNPCWalk", prefabNPCWalk);
    f("transformInstantiateNPC", transformInstantiateNPC);
    f("doorToGo", doorToGo);
    f("size", size);
    f("_basinPos", _basinPos);
    f("_npcWalkOB", _npcWalkOB);
    f("_npcSittingOB", _npcSittingOB);
    f("_secondSeatPlace", _secondSeatPlace);
    f("_npcGuestOB", _npcGuestOB);
    f("guestCourses", guestCourses);
    f("_clientGeneral", _clientGeneral);
    // The states' own values, for the state dump and test scripts (they exist from the start on).
    if (f.loading() || !isRunning()) return;
    f("ClientGoTable", *ClientGoTable);
    f("ClientCallFood", *ClientCallFood);
    f("ClientEating", *ClientEating);
    f("ClientWaitGetPlate", *ClientWaitGetPlate);
    f("ClientGetOut", *ClientGetOut);
}
