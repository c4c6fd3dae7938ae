/*
 * Runs the fixed steps of entry and exit around the virtual hooks and ties a state to its one
 * machine.
 */
#include "framework/fsm/BaseState.h"

#include "framework/fsm/StateMachine.h"

using namespace Engine;

namespace Nimbrel::GameFramework {

StateMachine& BaseState::GetStateMachine() const {
  if (!stateMachine)
    throw InvalidOperationException("State machine has not been set on this state");
  return *stateMachine;
}

void BaseState::Enter(const Payload& payload) {
  stateActive = true;
  Entered();
  OnEnter(payload);
}

void BaseState::Exit() {
  // Cleared before the callbacks, so a change of state made by one of them does not exit this
  // state a second time.
  stateActive = false;
  Exited();
  OnExit();
}

void BaseState::SetStateMachine(StateMachine& machine) {
  if (stateMachine)
    throw InvalidOperationException(
        fmt::format("State {} has been added to multiple state machines ({} and {}), this is not allowed", name,
                    stateMachine->Name(), machine.Name()));
  stateMachine = &machine;
}

} // namespace Nimbrel::GameFramework
