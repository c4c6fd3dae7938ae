#pragma once

#include "framework/fsm/BaseState.h"

namespace Nimbrel::GameFramework {

/// Callbacks are handed the machine that the state belongs to. One that returns a task runs detached.
using StateDelegate = Engine::Delegate<void(StateMachine&)>;
using StateDelegateOnEnter = Engine::Delegate<void(StateMachine&, const Payload&)>;

/// A state whose behaviour is up to three callbacks.
class State : public BaseState {
public:
  explicit State(std::string name, StateDelegateOnEnter onEnter = {}, StateDelegate onUpdate = {},
                 StateDelegate onExit = {});

protected:
  void OnEnter(const Payload& payload) override;
  void OnUpdate() override;
  void OnExit() override;

private:
  StateDelegateOnEnter onEnter;
  StateDelegate onUpdate;
  StateDelegate onExit;
};

} // namespace Nimbrel::GameFramework
