/*
 * Forwards entry, update and exit to optional callbacks. The machine is looked up only when a
 * callback is set, because the lookup throws for a state without one, such as a machine at the
 * top.
 */
#include "framework/fsm/State.h"

namespace Nimbrel::GameFramework {

State::State(std::string name, StateDelegateOnEnter onEnter, StateDelegate onUpdate, StateDelegate onExit)
    : BaseState(std::move(name)), onEnter(std::move(onEnter)), onUpdate(std::move(onUpdate)),
      onExit(std::move(onExit)) {}

void State::OnEnter(const Payload& payload) {
  if (onEnter)
    onEnter(GetStateMachine(), payload);
}

void State::OnUpdate() {
  if (onUpdate)
    onUpdate(GetStateMachine());
}

void State::OnExit() {
  if (onExit)
    onExit(GetStateMachine());
}

} // namespace Nimbrel::GameFramework
