/*
 * Swaps the current state and then runs the old state's exit and the new one's enter, with the
 * timer already back at zero.
 */
#include "foundation/utilities/SimpleStateMachine.h"

#include "engine/tasks/Time.h"

namespace Nimbrel::Utilities::StateMachine {

void SimpleStateMachine::ChangeState(State state, bool canTransitionToSelf) {
  if (!CanTransitionToState(state, canTransitionToSelf))
    return;
  PreviousState = std::exchange(CurrentState, std::move(state));
  TimeSpentInCurrentState = 0;
  Call(PreviousState, &SimpleState::Exit);
  Call(CurrentState, &SimpleState::Enter);
}

void SimpleStateMachine::Update() {
  TimeSpentInCurrentState += Engine::Time::Delta();
  Call(CurrentState, &SimpleState::Update);
}

// Takes the state by value, so it outlives its own callback even if that changes the machine's
// states.
void SimpleStateMachine::Call(State state, SimpleState::Callback SimpleState::* callback) {
  if (state)
    (*state.*callback)(*this);
}

} // namespace Nimbrel::Utilities::StateMachine
