#pragma once

#include "framework/LogLevel.h"
#include "framework/fsm/EventTrigger.h"
#include "framework/fsm/State.h"
#include "framework/fsm/Transition.h"

namespace Nimbrel::GameFramework {

/// Named states and the transitions between them. Make it with `make_shared`. A machine is itself a state, so it can
/// be nested: it then runs while its parent is in it, and its own three callbacks are handed the parent.
///
/// Callbacks may change the machine while it is changing; the outer change then carries on with its own switch.
class StateMachine : public State {
public:
  using State::State;

  /// A stopped machine keeps the state it left.
  Engine::Ref<BaseState> CurrentState() const { return currentState; }
  Engine::Ref<BaseState> PreviousState() const { return previousState; }
  /// The target of the latest switch, from the moment it begins.
  Engine::Ref<BaseState> NextState() const { return nextState; }
  Engine::Ref<BaseState> StartState() const { return startState; }
  /// Through nested machines, without this one's name: "Minigame.Play".
  std::string CurrentStatePath() const;
  bool IsInState(const StateKey& state) const;

  const std::vector<std::shared_ptr<BaseState>>& States() const { return states; }
  /// Without the global and the event-triggered ones.
  std::vector<Transition> Transitions() const;

  StateMachine& AddState(std::shared_ptr<BaseState> state);
  /// An `AsyncState` given as an object is added too; one given by name is in the machine already.
  StateMachine& AddAsyncState(const StateKey& asyncState, const StateKey& followUp, Engine::Action onTransition = {},
                              std::string transitionName = {});
  StateMachine& SetStartState(const StateKey& state);

  StateMachine& AddTransition(const StateKey& from, const StateKey& to, TransitionCondition condition = {},
                              TransitionCallback onTransition = {}, std::string name = {},
                              bool isEventTriggeredTransition = false);
  /// Taken by the first update in which `from` is current.
  StateMachine& AddImmediateTransition(const StateKey& from, const StateKey& to, TransitionCallback onTransition = {},
                                       std::string name = {});
  /// Leads to `to` from anywhere, and comes before the pair's transitions. At most one for each target.
  StateMachine& AddGlobalTransition(const StateKey& to, TransitionCondition condition = {},
                                    Engine::Action onTransition = {}, std::string name = {},
                                    bool isEventTriggeredTransition = false);
  /// Leaves the global and the event-triggered ones.
  StateMachine& RemoveAllTransitions(const StateKey& from, const StateKey& to);

  /// Taken when the event is published while `from` is current. A record becomes the payload.
  StateMachine& AddTransitionOnEvent(std::string eventId, const StateKey& from, const StateKey& to,
                                     TransitionCallback onTransition = {}, std::string name = {}) {
    return AddTriggered(EventTrigger::Of(std::move(eventId)), from, to, std::move(onTransition), std::move(name));
  }
  template <class Event>
  StateMachine& AddTransitionOnEvent(const StateKey& from, const StateKey& to, TransitionCallback onTransition = {},
                                     std::string name = {}) {
    return AddTriggered(EventTrigger::Of<Event>(), from, to, std::move(onTransition), std::move(name));
  }
  /// Listens while this machine is its parent's current state, and so never on a machine at the top.
  StateMachine& AddGlobalTransitionOnEvent(std::string eventId, const StateKey& to, Engine::Action onTransition = {},
                                           std::string name = {}) {
    return AddGlobalTriggered(EventTrigger::Of(std::move(eventId)), to, std::move(onTransition), std::move(name));
  }
  template <class Event>
  StateMachine& AddGlobalTransitionOnEvent(const StateKey& to, Engine::Action onTransition = {},
                                           std::string name = {}) {
    return AddGlobalTriggered(EventTrigger::Of<Event>(), to, std::move(onTransition), std::move(name));
  }

  StateMachine& SetLogLevel(LogLevel level, bool recursive = true);

  void StartStateMachine(const Payload& payload = {});
  /// Takes the first transition whose condition holds, or else updates the current state.
  void UpdateStateMachine();
  void StopStateMachine();

  /// Needs a transition unless there is no current state. Conditions are ignored, and the callbacks of all the pair's
  /// transitions run before the one switch. Throws on meeting an asynchronous callback.
  void ChangeState(const StateKey& state, const Payload& payload = {}, bool eventTrigger = false);
  /// Waits for each callback in turn. Only an unknown name throws at the call.
  Engine::Task<> ChangeStateAsync(const StateKey& state, Payload payload = {}, bool eventTrigger = false);
  Engine::Task<> ReturnToPreviousStateAsync();
  /// Nobody waits for it: a failure is logged.
  void ReturnToPreviousState();
  /// Looks once a frame, so it misses a state that is entered and left in between.
  Engine::Task<> WaitEnterStateAsync(const StateKey& state);

  /// After every switch, with the state that is current by then.
  Engine::Event<BaseState&> OnStateEntered;

protected:
  void OnEnter(const Payload& payload) override;
  void OnUpdate() override;
  void OnExit() override;
  void SetStateMachine(StateMachine& parent) override;

private:
  friend class StateMachineConstructor;

  using StatePtr = std::shared_ptr<BaseState>;
  struct Route : Transition {
    /// Its asynchronous callback was started by polling and has not ended.
    bool underWay = false;
  };
  using Routes = std::vector<std::shared_ptr<Route>>;
  struct Tables {
    /// Grouped by source and then by target, each in the order of first use.
    Routes pairs;
    Routes globals;
  };

  /// With `alwaysDetached` the change is a task of its own, and is handed the record even if the transition is global.
  StateMachine& AddTriggered(const EventTrigger& trigger, const StateKey& from, const StateKey& to,
                             TransitionCallback onTransition, std::string name, bool alwaysDetached = false);
  StateMachine& AddGlobalTriggered(const EventTrigger& trigger, const StateKey& to, Engine::Action onTransition,
                                   std::string name, bool alwaysDetached = false);

  StatePtr FindState(std::string_view name) const;
  /// For building: its name must be among the states.
  StatePtr Member(const StateKey& state) const;
  /// For changing: a state given as an object is taken as it is.
  StatePtr Destination(const StateKey& state) const;
  /// What a change to `target` runs: nothing without a current state, else the global transition, else the pair's.
  Routes RoutesTo(const StatePtr& target, bool eventTrigger) const;
  void LogChange(const Route& route) const;

  Engine::Task<> Change(StatePtr target, Payload payload, bool eventTrigger);
  Engine::Task<> TakePolled(std::shared_ptr<Route> route);
  Engine::Task<> WaitEnter(StatePtr state);
  void Switch(StatePtr target, const Payload& payload);
  void LeaveCurrentState();
  void VerboseLog(std::string_view message) const;

  StatePtr currentState;
  StatePtr previousState;
  StatePtr nextState;
  StatePtr startState;
  std::vector<StatePtr> states;
  Tables transitions;
  Tables eventTransitions;
  LogLevel logLevel = LogLevel::None;
};

} // namespace Nimbrel::GameFramework
