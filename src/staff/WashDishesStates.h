#pragma once
// The four states of a dishwasher: search (idle) → walk to the table → carry the plate to the
// sink → wash until the sink says the plate is done.

#include <vector>

#include "staff/HiredAgent.h"

class NPCWashDishes;
namespace engine {
class FieldVisitor;
}

/// What every dishwasher state shares: the dishwasher, whose other states it switches to.
class WashDishesBaseState : public staff::HiredAgentState {
  public:
    static constexpr float kArrival = 1.0f;

    WashDishesBaseState(FSMController* fsmController, NPCWashDishes* npcWashDishes,
                        engine::Ref<engine::NavAgent> agent,
                        engine::Ref<engine::Animator> animator);

  protected:
    NPCWashDishes* _npcWashDishes;
};

/// Walks to the table to clear; the table hands over the dirty plate on the way in.
class WashDishesGetPlateState : public WashDishesBaseState {
  public:
    using WashDishesBaseState::WashDishesBaseState;

    engine::ObjectRef _platePos;  // the table, set by the queue
    float _distToTable = 0.0f;    // arrival radius
    float _distFromPlate = 0.0f;  // last measured distance to the table

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void fields(engine::FieldVisitor& f);
};

/// Walks to a sink's washing point: its own, or the nearest shown of its others (the second
/// room's sink), from where it took the plate.
class WashDishesGoWashState : public WashDishesBaseState {
  public:
    WashDishesGoWashState(FSMController* fsmController, NPCWashDishes* npcWashDishes,
                          engine::Ref<engine::NavAgent> agent,
                          engine::Ref<engine::Animator> animator,
                          std::vector<engine::ObjectRef> washPoints);

    std::vector<engine::ObjectRef> _washPoints;  // its own first
    engine::ObjectRef _washbasinPos;             // the washing point of this walk
    float _distToWash = 0.0f;                    // arrival radius
    float _distFromBasin = 0.0f;                 // last measured distance to the sink

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void fields(engine::FieldVisitor& f);
};

/// Idle until a table is assigned.
class WashDishesSearchingState : public WashDishesBaseState {
  public:
    using WashDishesBaseState::WashDishesBaseState;

    bool hasPlateToWash = false;  // a table has been assigned

    void OnEnter() override {}
    void OnUpdate() override;
    void OnExit() override;
    void fields(engine::FieldVisitor& f);
};

/// Stands at the sink until the sink has washed its plate.
class WashDishesWashingState : public WashDishesBaseState {
  public:
    using WashDishesBaseState::WashDishesBaseState;

    bool HasWashPlate = false;  // the sink has finished washing

    void OnEnter() override {}
    void OnUpdate() override;
    void OnExit() override;
    void fields(engine::FieldVisitor& f);
};
