#pragma once
// The customer slot of one table: an endless cycle of visits, one walking figure per visit,
// driven by a five-state machine (see ClientStates.h). The walking figure and the table tell
// the slot what happened through the named events below; only the states switch states.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "core/FSMController.h"
#include "dining/ClientStates.h"
#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Fields.h"

class ClientGeneral;

class ClientScript : public engine::Component {
  public:
    engine::Ref<engine::Animator> _animator;    // the slot's own animator, fetched when created
    engine::TemplateRef prefabNPCWalk;          // the walking customer figure
    engine::ObjectRef transformInstantiateNPC;  // spawn point; spawned figures become its children
    engine::ObjectRef doorToGo;                 // where leaving customers go
    glm::vec3 size{0.0f};                       // spawn box centred on the spawn point
    engine::ObjectRef _basinPos;                // the seat point the figure walks to
    engine::ObjectRef _npcWalkOB;               // the current walking figure
    engine::ObjectRef _npcSittingOB;            // the seated figure
    std::string _secondSeatPlace;               // the key of the table's second seat, if it has one
    engine::ObjectRef _npcGuestOB;              // the guest seated on the second chair
    int guestCourses = 0;                       // courses the guest has still to order this visit
    engine::Ref<ClientGeneral> _clientGeneral;  // the table's service point

    // The state objects, built at start. The field names hide the class names inside this
    // class, so the types are written with a leading ::.
    std::unique_ptr<ClientGoToTable> ClientGoTable;
    std::unique_ptr<::ClientCallFood> ClientCallFood;
    std::unique_ptr<::ClientEating> ClientEating;
    std::unique_ptr<ClientWaitToGetPlate> ClientWaitGetPlate;
    std::unique_ptr<::ClientGetOut> ClientGetOut;

    ClientScript();
    ~ClientScript() override;

    /// The slot's state machine; compare its current state with the state fields above.
    ::FSMController& FSMController() { return _fsmController; }
    /// Spawns the walking figure in the spawn box, under the spawn point, and remembers it.
    engine::SceneObject* instantiateNPC();
    /// Straight-line distance between the positions of two objects.
    static float GetDistanceBetweenPos(const engine::SceneObject& destinyPos,
                                       const engine::SceneObject& oneWalking);
    /// True once the states exist and the machine has entered its first one.
    bool isRunning() const { return _fsmController._currentState != nullptr; }
    /// Waiting for the ordered food.
    bool isOrdering() const;
    /// Eaten, and the dirty plate not taken yet in this visit.
    bool awaitsCollection() const;
    /// Seats the arrived party: a guest too, with one course to order, once the second seat is
    /// bought.
    void seatParty();
    /// The party gets up: the guest's figure goes.
    void partyLeaves();

    // The events of a visit, handed to the current state (ignored before the machine runs).
    /// The walking figure has reached the seat.
    void figureArrived();
    /// The ordered food has been put on the table.
    void foodServed();
    /// The mood has dropped past its last face.
    void patienceRanOut();
    /// The dirty plate has been taken and the bill paid.
    void plateCollected();

    void onCreated() override;
    void onStart() override;
    void onStep() override;
    std::string stateName() const override { return _fsmController.currentStateName(); }
    void fields(engine::FieldVisitor& f) override;

  private:
    /// The current state; every state of this machine is a customer state. Null before start.
    ClientBaseState* currentState() const {
        return static_cast<ClientBaseState*>(_fsmController._currentState);
    }

    ::FSMController _fsmController;
};
