/*
 * Records states and transitions as plain data and replays them in `Construct` onto a fresh
 * `StateMachine`. The records sit in separate vectors because each kind is replayed through a
 * different call on the machine. While recording, only a repeated state name is refused; the
 * endpoints of event-triggered transitions are checked by `Recorded` during the replay, so a wrong
 * name there surfaces only then. `Construct` leaves the records in place until one of the clearing
 * methods drops them.
 */
#include "framework/fsm/StateMachineConstructor.h"

using namespace Engine;

namespace Nimbrel::GameFramework {

StateMachineConstructor& StateMachineConstructor::AddState(std::shared_ptr<BaseState> state) {
  // Looks only among the states given to this method; names from `AddAsyncState` do not count. The
  // state is dereferenced, so it must not be null.
  if (HasState(state->Name()))
    throw InvalidOperationException("State machine already contains a state with name: " + state->Name());
  states.push_back(std::move(state));
  return *this;
}

StateMachineConstructor& StateMachineConstructor::AddAsyncState(StateKey asyncState, StateKey followUp,
                                                                Action onTransition, std::string transitionName) {
  asyncStates.push_back(
      {std::move(asyncState), std::move(followUp), {}, std::move(onTransition), std::move(transitionName)});
  return *this;
}

StateMachineConstructor& StateMachineConstructor::SetStartState(const StateKey& state) {
  startState = state.Name();
  return *this;
}

StateMachineConstructor& StateMachineConstructor::AddTransition(StateKey from, StateKey to,
                                                                TransitionCondition condition,
                                                                TransitionCallback onTransition, std::string name) {
  transitions.push_back(
      {std::move(from), std::move(to), std::move(condition), std::move(onTransition), std::move(name)});
  return *this;
}

StateMachineConstructor& StateMachineConstructor::AddImmediateTransition(StateKey from, StateKey to,
                                                                         TransitionCallback onTransition,
                                                                         std::string name) {
  // The constant condition is what sets this apart from an empty one: it holds whenever it is
  // polled, while a transition without a condition waits until its target is asked for.
  return AddTransition(std::move(from), std::move(to), [] { return true; }, std::move(onTransition), std::move(name));
}

StateMachineConstructor& StateMachineConstructor::AddGlobalTransition(StateKey to, TransitionCondition condition,
                                                                      Action onTransition, std::string name) {
  // The empty `from` marks it as global. It must stay out of `transitions`, where `from` is
  // dereferenced unchecked.
  globalTransitions.push_back({{}, std::move(to), std::move(condition), std::move(onTransition), std::move(name)});
  return *this;
}

StateMachineConstructor& StateMachineConstructor::ClearStates() {
  // Event-triggered transitions recorded earlier still name the dropped states, so `Construct`
  // throws unless those states are added again or the transitions are cleared too.
  states.clear();
  asyncStates.clear();
  return *this;
}

StateMachineConstructor& StateMachineConstructor::ClearTransitions() {
  transitions.clear();
  globalTransitions.clear();
  transitionsOnEvents.clear();
  globalTransitionsOnEvents.clear();
  return *this;
}

StateMachineConstructor& StateMachineConstructor::ClearTransitions(std::string_view from, std::string_view to) {
  // Removes every match, not just the first, and does nothing when the pair was not recorded.
  std::erase_if(transitions, [&](const PendingTransition& pending) {
    return pending.from->Name() == from && pending.to.Name() == to;
  });
  return *this;
}

std::shared_ptr<StateMachine> StateMachineConstructor::Construct(std::string name, StateDelegateOnEnter onEnter,
                                                                 StateDelegate onUpdate, StateDelegate onExit) const {
  auto fsm =
      std::make_shared<StateMachine>(std::move(name), std::move(onEnter), std::move(onUpdate), std::move(onExit));
  for (const auto& state : states)
    fsm->AddState(state);
  for (const PendingTransition& pending : asyncStates)
    fsm->AddAsyncState(*pending.from, pending.to, pending.callback.OnTransition, pending.name);
  for (const PendingTransition& pending : transitions)
    fsm->AddTransition(*pending.from, pending.to, pending.condition, pending.callback, pending.name);
  for (const PendingTransition& pending : globalTransitions)
    fsm->AddGlobalTransition(pending.to, pending.condition, pending.callback.OnTransition, pending.name);
  // An endpoint that only `AddAsyncState` knows is refused here with an exception, since
  // `Recorded` searches `states` alone.
  for (const PendingEventTransition& pending : transitionsOnEvents)
    fsm->AddTriggered(pending.trigger, Recorded(pending.from), Recorded(pending.to), pending.callback, pending.name,
                      true);
  for (const PendingEventTransition& pending : globalTransitionsOnEvents)
    fsm->AddGlobalTriggered(pending.trigger, Recorded(pending.to), pending.callback.OnTransition, pending.name, true);
  if (startState)
    fsm->SetStartState(*startState);
  return fsm;
}

bool StateMachineConstructor::HasState(std::string_view name) const {
  return std::ranges::find(states, name, &BaseState::Name) != states.end();
}

// Returns its own argument, so the check can stand inside the call that uses the name.
const std::string& StateMachineConstructor::Recorded(const std::string& name) const {
  if (!HasState(name))
    throw InvalidOperationException("State machine does not contain state: " + name);
  return name;
}

} // namespace Nimbrel::GameFramework
