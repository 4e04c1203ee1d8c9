#pragma once
// The state machine that customers and staff share: a current state and a way to switch.
// No transition table, no queue, no history.

#include <string>

class BaseState;

class FSMController {
  public:
    /// The current state; compared by identity with an agent's state fields. Null until
    /// InitializeFSM.
    BaseState* _currentState = nullptr;

    /// Makes starterState current and enters it; nothing is exited.
    void InitializeFSM(BaseState* starterState);
    /// Exits the current state, makes newState current and enters it, also when it is the same
    /// state.
    void ChangeState(BaseState* newState);
    /// The class name of the current state, empty before InitializeFSM (for the state dump).
    std::string currentStateName() const;
};

/// One state of one agent; created once at the agent's start and reused for every visit.
class BaseState {
  public:
    explicit BaseState(FSMController* fsmController) : _fsmController(fsmController) {}
    virtual ~BaseState() = default;
    BaseState(const BaseState&) = delete;
    BaseState& operator=(const BaseState&) = delete;

    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnExit() = 0;

  protected:
    FSMController* _fsmController;
};
