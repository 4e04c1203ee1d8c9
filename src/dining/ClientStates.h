#pragma once
// The five states of a customer visit, on the customer slot's state machine:
// walk in → order → eat → wait for the dirty plate to be taken → (second course) → walk out.
// What happens outside the slot reaches the states as named events (see ClientScript), and
// each state decides on its own transitions.

#include "core/FSMController.h"
#include "platform/Animation.h"
#include "platform/Navigation.h"
#include "platform/Ref.h"

class ClientScript;
class ClientGeneral;
namespace engine {
class FieldVisitor;
class Preferences;
class Random;
class Time;
}  // namespace engine

/// What every customer state shares: the slot it belongs to, the slot's animator and the events
/// of a visit, which a state ignores unless it overrides them.
class ClientBaseState : public BaseState {
  public:
    ClientBaseState(FSMController* fsmController, ClientScript* npcClient,
                    engine::Ref<engine::Animator> animator);

    virtual void onFigureArrived() {}
    virtual void onFoodServed() {}
    virtual void onPatienceRanOut() {}
    virtual void onPlateCollected() {}

  protected:
    engine::Time& time() const;
    engine::Random& random() const;
    engine::Preferences& prefs() const;
    /// Sets the walk animation of a walking figure (its animator may sit on a child).
    static void setWalk(engine::SceneObject& figure, bool walking);

    ClientScript* _npcClient;
    engine::Ref<engine::Animator> _animator;  // the slot's own animator; handed over, not used yet
};

/// Waits 4 to 10 s, spawns the walking figure and sends it to the seat; orders once it arrives.
class ClientGoToTable : public ClientBaseState {
  public:
    static constexpr float kPauseMin = 4.0f;
    static constexpr float kPauseMax = 10.0f;

    ClientGoToTable(FSMController* fsm, ClientScript* npcClient,
                    engine::Ref<engine::Animator> animator, engine::ObjectRef basinPos);

    engine::ObjectRef _npcOB;                 // the figure spawned for this visit
    engine::Ref<engine::NavAgent> _agentNPC;  // its agent
    engine::ObjectRef _basinPos;              // the seat point
    float _timerToGo = 0.0f;                  // seconds until the figure is spawned
    bool active = false;                      // the figure has been spawned and walks

    void OnEnter() override;
    void OnUpdate() override;
    /// Hides the walking figure: the seated figure takes over.
    void OnExit() override;
    void onFigureArrived() override;
    void fields(engine::FieldVisitor& f);

  private:
    bool menuOpen() const;
};

/// Orders one of the open foods, shows it in the balloon and loses patience step by step; eats
/// once served, leaves when patience runs out.
class ClientCallFood : public ClientBaseState {
  public:
    static constexpr float kMoodStepMin = 45.0f;
    static constexpr float kMoodStepMax = 60.0f;

    ClientCallFood(FSMController* fsm, ClientScript* npcClient,
                   engine::Ref<engine::Animator> animator, engine::Ref<ClientGeneral> clientGen,
                   engine::ObjectRef sitting);

    engine::Ref<ClientGeneral> _clientGen;        // the table's service point
    float _muchTimeToChangeEmote = kMoodStepMin;  // seconds until the mood drops one step
    engine::ObjectRef npcSitting;                 // the seated figure
    bool chooseSecondFood = false;  // this order is the second course: dessert or coffee only

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void onFoodServed() override;
    void onPatienceRanOut() override;
    void fields(engine::FieldVisitor& f);

  private:
    /// Picks the food kind among the open ones, each equally likely.
    int chooseOrder() const;
};

/// Eats for 10 s.
class ClientEating : public ClientBaseState {
  public:
    static constexpr float kEatSeconds = 10.0f;
    using ClientBaseState::ClientBaseState;

    float timeToEat = kEatSeconds;

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override {}
    void fields(engine::FieldVisitor& f);
};

/// Leaves the dirty plate and waits, without limit, until it is taken; then the guest's course (a
/// party at a table with its second seat), a second course, or out.
class ClientWaitToGetPlate : public ClientBaseState {
  public:
    ClientWaitToGetPlate(FSMController* fsm, ClientScript* npcClient,
                         engine::Ref<engine::Animator> animator,
                         engine::Ref<ClientGeneral> clientGen);

    bool segundaComida = false;  // a dessert or coffee was already had in this visit
    bool gotDirtyPlate = false;  // the plate was taken and the bill paid; acted on in the next step
    engine::Ref<ClientGeneral> clientGen;

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void onPlateCollected() override;
    void fields(engine::FieldVisitor& f);
};

/// Walks back to the door; reaching it, or 12 s passing, ends the visit.
class ClientGetOut : public ClientBaseState {
  public:
    static constexpr float kGetOutSeconds = 12.0f;
    static constexpr float kDoorDistance = 1.3f;  // this close to the door point counts as out
    static constexpr float kStuckSpeed = 0.15f;  // at or below this speed the path is planned again

    ClientGetOut(FSMController* fsm, ClientScript* npcClient,
                 engine::Ref<engine::Animator> animator, engine::ObjectRef sitting,
                 engine::ObjectRef door);

    engine::ObjectRef NPCSitOB;               // the seated figure
    engine::Ref<engine::NavAgent> _agentNPC;  // the walking figure's agent
    engine::ObjectRef _doorTransform;         // the door point
    float timeToGetOut = kGetOutSeconds;      // seconds left for reaching the door

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override {}
    void fields(engine::FieldVisitor& f);

  private:
    /// Prepares the seat's next customer and removes this one's figure.
    void endVisit();
};
