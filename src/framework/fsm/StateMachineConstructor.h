#pragma once

#include "framework/fsm/StateMachine.h"

namespace Nimbrel::GameFramework {

/// Collects states and transitions before their machine exists. Names are resolved only by `Construct`, so several
/// contributors can fill one builder and name each other's states. The operations mean what `StateMachine`'s do.
class StateMachineConstructor {
public:
  StateMachineConstructor& AddState(std::shared_ptr<BaseState> state);
  StateMachineConstructor& AddAsyncState(StateKey asyncState, StateKey followUp, Engine::Action onTransition = {},
                                         std::string transitionName = {});
  StateMachineConstructor& SetStartState(const StateKey& state);

  StateMachineConstructor& AddTransition(StateKey from, StateKey to, TransitionCondition condition = {},
                                         TransitionCallback onTransition = {}, std::string name = {});
  StateMachineConstructor& AddImmediateTransition(StateKey from, StateKey to, TransitionCallback onTransition = {},
                                                  std::string name = {});
  StateMachineConstructor& AddGlobalTransition(StateKey to, TransitionCondition condition = {},
                                               Engine::Action onTransition = {}, std::string name = {});

  /// Unlike the machine's own, these four always change in a task of their own and always pass the record on. They
  /// can join only states that were given to `AddState`.
  StateMachineConstructor& AddTransitionOnEvent(std::string eventId, const StateKey& from, const StateKey& to,
                                                TransitionCallback onTransition = {}, std::string name = {}) {
    transitionsOnEvents.push_back(
        {EventTrigger::Of(std::move(eventId)), from.Name(), to.Name(), std::move(onTransition), std::move(name)});
    return *this;
  }
  template <class Event>
  StateMachineConstructor& AddTransitionOnEvent(const StateKey& from, const StateKey& to,
                                                TransitionCallback onTransition = {}, std::string name = {}) {
    transitionsOnEvents.push_back(
        {EventTrigger::Of<Event>(), from.Name(), to.Name(), std::move(onTransition), std::move(name)});
    return *this;
  }
  StateMachineConstructor& AddGlobalTransitionOnEvent(std::string eventId, const StateKey& to,
                                                      Engine::Action onTransition = {}, std::string name = {}) {
    globalTransitionsOnEvents.push_back(
        {EventTrigger::Of(std::move(eventId)), {}, to.Name(), std::move(onTransition), std::move(name)});
    return *this;
  }
  template <class Event>
  StateMachineConstructor& AddGlobalTransitionOnEvent(const StateKey& to, Engine::Action onTransition = {},
                                                      std::string name = {}) {
    globalTransitionsOnEvents.push_back(
        {EventTrigger::Of<Event>(), {}, to.Name(), std::move(onTransition), std::move(name)});
    return *this;
  }

  StateMachineConstructor& ClearStates();
  StateMachineConstructor& ClearTransitions();
  /// Leaves the global and the event-triggered ones.
  StateMachineConstructor& ClearTransitions(std::string_view from, std::string_view to);
  /// The name of the start state stays.
  StateMachineConstructor& Clear() { return ClearStates().ClearTransitions(); }

  /// A machine that has not been started. It takes the states for itself, so they serve once.
  std::shared_ptr<StateMachine> Construct(std::string name, StateDelegateOnEnter onEnter = {},
                                          StateDelegate onUpdate = {}, StateDelegate onExit = {}) const;

private:
  struct PendingTransition {
    /// None for a global transition.
    std::optional<StateKey> from;
    StateKey to;
    TransitionCondition condition;
    TransitionCallback callback;
    std::string name;
  };
  struct PendingEventTransition {
    EventTrigger trigger;
    std::string from;
    std::string to;
    TransitionCallback callback;
    std::string name;
  };

  bool HasState(std::string_view name) const;
  const std::string& Recorded(const std::string& name) const;

  std::vector<std::shared_ptr<BaseState>> states;
  /// Each from an asynchronous state to its follow-up.
  std::vector<PendingTransition> asyncStates;
  std::vector<PendingTransition> transitions;
  std::vector<PendingTransition> globalTransitions;
  std::vector<PendingEventTransition> transitionsOnEvents;
  std::vector<PendingEventTransition> globalTransitionsOnEvents;
  std::optional<std::string> startState;
};

} // namespace Nimbrel::GameFramework
