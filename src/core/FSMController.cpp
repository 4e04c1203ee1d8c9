/*
 * Switches an agent between states by calling their exit and enter hooks in order.
 */
#include "core/FSMController.h"

#include <cassert>

#include "platform/Component.h"

void FSMController::InitializeFSM(BaseState* starterState) {
    _currentState = starterState;
    starterState->OnEnter();
}

void FSMController::ChangeState(BaseState* newState) {
    assert(_currentState && "ChangeState before InitializeFSM: start the agent first.");
    // OnExit still sees the old state as current, while OnEnter already sees the new one.
    _currentState->OnExit();
    _currentState = newState;
    newState->OnEnter();
}

std::string FSMController::currentStateName() const {
    return _currentState ? engine::shortTypeName(typeid(*_currentState)) : std::string();
}
