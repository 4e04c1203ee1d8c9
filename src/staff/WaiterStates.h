#pragma once
// The four states of a waiter: wait at home → walk to the counter → carry the plate to the
// table → walk home (or straight to the next counter when a job comes on the way).

#include "staff/HiredAgent.h"

class WaiterScript;
namespace engine {
class FieldVisitor;
}

/// What every waiter state shares: the waiter, whose other states it switches to.
class WaiterBaseState : public staff::HiredAgentState {
  public:
    WaiterBaseState(FSMController* fsmController, WaiterScript* npcWaiter,
                    engine::Ref<engine::NavAgent> agent, engine::Ref<engine::Animator> animator);

  protected:
    WaiterScript* _npcWaiter;
};

/// Walks to the counter of the ordered food; the counter hands over the plate. It has 6 seconds
/// for a counter up to 16 m away (every walk within the first room); a farther one (the second
/// room's counters) adds half as long again as walking the distance beyond straight would take.
class WaiterGetPlateState : public WaiterBaseState {
  public:
    static constexpr float kSeconds = 6.0f;
    static constexpr float kUsualReach = 16.0f;
    static constexpr float kLongWalkAllowance = 1.5f;
    using WaiterBaseState::WaiterBaseState;

    engine::ObjectRef _platePos;  // the counter point, set by the queue
    float _distToCounter = 0.0f;  // arrival radius
    float _distFromPlate = 0.0f;  // last measured distance to the counter
    int numberPlate = 0;          // food kind of the current job
    float time = kSeconds;        // seconds left to reach the counter

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void fields(engine::FieldVisitor& f);
};

/// Carries the plate to the table; gives up after 6 seconds or when it stands still.
class WaiterTakeToTableState : public WaiterBaseState {
  public:
    static constexpr float kSeconds = 6.0f;
    static constexpr float kFirstStandStill = 0.5f;
    static constexpr float kStandStill = 1.0f;
    static constexpr float kAfterExit = 15.0f;
    using WaiterBaseState::WaiterBaseState;

    engine::ObjectRef _tablePos;                  // the table, set by the queue
    float _distToTable = 0.0f;                    // arrival radius
    float _distFromPlate = 0.0f;                  // last measured distance to the table
    float _timeToChangeTable = kFirstStandStill;  // stand-still allowance
    float time = kSeconds;                        // seconds left to reach the table

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void fields(engine::FieldVisitor& f);
};

/// Walks home; a job assigned on the way sends it to the counter at once.
class WaiterGoBackState : public WaiterBaseState {
  public:
    static constexpr float kArrival = 1.0f;
    WaiterGoBackState(FSMController* fsmController, WaiterScript* npcWaiter,
                      engine::Ref<engine::NavAgent> agent, engine::Ref<engine::Animator> animator,
                      engine::ObjectRef initialPos);

    engine::ObjectRef _initialPos;  // the waiter's home point
    bool hasPlaceToGo = false;      // a job has been assigned
    float _distToWait = 0.0f;       // last measured distance to home
    float _distFromNPC = 0.0f;      // arrival radius while in the state

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void fields(engine::FieldVisitor& f);
};

/// Stands at home until a job is assigned.
class WaiterWaitState : public WaiterBaseState {
  public:
    using WaiterBaseState::WaiterBaseState;

    bool hasPlaceToGo = false;  // a job has been assigned

    void OnEnter() override {}
    void OnUpdate() override;
    void OnExit() override;
    void fields(engine::FieldVisitor& f);
};
