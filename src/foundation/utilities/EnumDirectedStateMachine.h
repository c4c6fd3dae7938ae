/*
 * Lets callers switch states by enum value: the value is looked up in the caller's map, and the
 * state found there goes to the base machine, which runs the callbacks. A value missing from the
 * map is logged and changes nothing.
 */
#pragma once

#include "engine/base/Log.h"
#include "engine/reflect/Enum.h"
#include "foundation/utilities/SimpleStateMachine.h"

#include <map>

namespace Nimbrel::Utilities::StateMachine {

/// Names its states by the values of `E`. The map stays the caller's, who may change it and must keep it alive.
template <Engine::NamedEnum E> class EnumDirectedStateMachine : public SimpleStateMachine {
public:
  using States = std::map<E, State>;

  explicit EnumDirectedStateMachine(States& enumValToState) : enumValToState(enumValToState) {}
  EnumDirectedStateMachine(E initialState, States& enumValToState)
      : CurrentEnumState(initialState), enumValToState(enumValToState) {
    // Forced, because CurrentEnumState already equals initialState and the call would otherwise
    // return at once.
    ChangeState(initialState, true);
  }

  using SimpleStateMachine::ChangeState;
  void ChangeState(E newState, bool canTransitionToSelf = false) {
    if (newState == CurrentEnumState && !canTransitionToSelf)
      return;
    const auto found = enumValToState.find(newState);
    if (found == enumValToState.end())
      return Engine::Log::Error("Tried to switch to state [{}]. But this state is undefined. Remaining in state [{}].",
                                Engine::EnumName(newState), Engine::EnumName(CurrentEnumState));
    // Set before the base call, so exit and enter callbacks already read the new value.
    CurrentEnumState = newState;
    ChangeState(found->second, canTransitionToSelf);
  }

  E CurrentEnumState{};

private:
  const States& enumValToState;
};

} // namespace Nimbrel::Utilities::StateMachine
