#pragma once

#include "engine/base/Delegate.h"

namespace Nimbrel::Utilities::StateMachine {

class SimpleStateMachine;

/// Each callback is optional.
struct SimpleState {
  using Callback = Engine::Delegate<void(SimpleStateMachine&)>;

  Callback Enter;
  Callback Update;
  Callback Exit;
};

/// A current state and the time spent in it. States are told apart by identity, and none is a state too.
class SimpleStateMachine {
public:
  using State = std::shared_ptr<const SimpleState>;

  SimpleStateMachine() = default;
  explicit SimpleStateMachine(State initialState) { ChangeState(std::move(initialState)); }

  /// Enters whatever is current once the old state has exited: an exit that changes state has its target entered twice.
  void ChangeState(State state, bool canTransitionToSelf = true);
  bool CanTransitionToState(const State& state, bool canTransitionToSelf = true) const {
    return state != CurrentState || canTransitionToSelf;
  }
  /// The owner calls this once a frame.
  void Update();

  State CurrentState;
  State PreviousState;
  /// In game seconds.
  float TimeSpentInCurrentState = 0;

private:
  void Call(State state, SimpleState::Callback SimpleState::* callback);
};

} // namespace Nimbrel::Utilities::StateMachine
