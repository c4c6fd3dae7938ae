/*
 * Builds tables of states and transitions and moves the machine through them. Polled and
 * event-triggered transitions live in separate tables, and each table keeps global routes apart
 * from those between two states. Updates, explicit changes and events find their routes in
 * different ways, but they all end in `Switch`, which leaves the old state, enters the new one and
 * raises `OnStateEntered`. Callbacks can re-enter the machine at nearly every step, so routes and
 * states are held by shared pointer while they are in use.
 */
#include "framework/fsm/StateMachine.h"

#include "framework/NbLog.h"
#include "framework/fsm/AsyncState.h"

using namespace Engine;

namespace Nimbrel::GameFramework {

std::string StateMachine::CurrentStatePath() const {
  if (!currentState)
    return "<None>";
  const auto* nested = dynamic_cast<const StateMachine*>(currentState.get());
  // A nested machine that has no current state ends the path, as in "Minigame.<None>".
  return currentState->Name() + (nested ? "." + nested->CurrentStatePath() : "");
}

bool StateMachine::IsInState(const StateKey& state) const {
  // A state given as an object is compared by identity, one given by name through its name.
  // Without a current state, a name gives false.
  return state.GivenState() ? state.GivenState() == currentState : currentState && currentState->Name() == state.Name();
}

std::vector<Transition> StateMachine::Transitions() const {
  std::vector<Transition> all;
  // Copies only the `Transition` part, so editing the result does not touch the machine.
  for (const auto& route : transitions.pairs)
    all.push_back(static_cast<const Transition&>(*route));
  return all;
}

StateMachine& StateMachine::AddState(std::shared_ptr<BaseState> state) {
  // Names are the key for every lookup here, so a second state with the same name could never be
  // found.
  if (FindState(state->Name()))
    throw InvalidOperationException("State machine already contains a state with name: " + state->Name());
  states.push_back(state);
  state->SetStateMachine(*this);
  return *this;
}

StateMachine& StateMachine::AddAsyncState(const StateKey& asyncState, const StateKey& followUp, Action onTransition,
                                          std::string transitionName) {
  const StatePtr& given = asyncState.GivenState();
  const auto state = std::dynamic_pointer_cast<AsyncState>(given ? given : Member(asyncState));
  if (!state)
    throw InvalidOperationException(asyncState.Name() + " state is not an AsyncState");
  // Resolved before the new state is added, so an unknown follow-up throws while the machine is
  // still unchanged.
  const StatePtr next = Member(followUp);
  if (given)
    AddState(given);
  state->transitionOnComplete = next;
  // The change that the state requests on completion goes through `ChangeState`, which throws
  // unless this pair has a transition.
  return AddTransition(state, next, {}, std::move(onTransition), std::move(transitionName));
}

StateMachine& StateMachine::SetStartState(const StateKey& state) {
  startState = Member(state);
  return *this;
}

StateMachine& StateMachine::AddTransition(const StateKey& from, const StateKey& to, TransitionCondition condition,
                                          TransitionCallback onTransition, std::string name,
                                          bool isEventTriggeredTransition) {
  const auto route = std::make_shared<Route>(
      Route{{Member(from), Member(to), std::move(condition), std::move(onTransition), std::move(name)}});

  Routes& pairs = (isEventTriggeredTransition ? eventTransitions : transitions).pairs;
  // Finds the last route of the same pair, or else the last one from the same source, and inserts
  // behind it. With A-B, A-C, B-C in the table, another A-B goes between A-B and A-C, and a new
  // A-D goes between A-C and B-C. Updates try routes in this order.
  auto last = std::find_if(pairs.rbegin(), pairs.rend(),
                           [&](const auto& other) { return other->From == route->From && other->To == route->To; });
  if (last == pairs.rend())
    last = std::find_if(pairs.rbegin(), pairs.rend(), [&](const auto& other) { return other->From == route->From; });
  pairs.insert(last == pairs.rend() ? pairs.end() : last.base(), route);
  return *this;
}

StateMachine& StateMachine::AddImmediateTransition(const StateKey& from, const StateKey& to,
                                                   TransitionCallback onTransition, std::string name) {
  return AddTransition(from, to, [] { return true; }, std::move(onTransition), std::move(name));
}

StateMachine& StateMachine::AddGlobalTransition(const StateKey& to, TransitionCondition condition, Action onTransition,
                                                std::string name, bool isEventTriggeredTransition) {
  const StatePtr target = Member(to);
  Routes& globals = (isEventTriggeredTransition ? eventTransitions : transitions).globals;
  if (std::ranges::any_of(globals, [&](const auto& route) { return route->To == target; }))
    throw InvalidOperationException("A global transition has already been defined for state: " + target->Name());
  globals.push_back(std::make_shared<Route>(
      Route{{nullptr, target, std::move(condition), std::move(onTransition), std::move(name)}}));
  return *this;
}

StateMachine& StateMachine::RemoveAllTransitions(const StateKey& from, const StateKey& to) {
  const StatePtr source = from.GivenState() ? from.GivenState() : Member(from);
  const StatePtr target = to.GivenState() ? to.GivenState() : Member(to);
  // A route whose callback is still running is kept alive by `TakePolled` and finishes its change
  // even after it is erased here.
  std::erase_if(transitions.pairs, [&](const auto& route) { return route->From == source && route->To == target; });
  return *this;
}

StateMachine& StateMachine::AddTriggered(const EventTrigger& trigger, const StateKey& from, const StateKey& to,
                                         TransitionCallback onTransition, std::string name, bool alwaysDetached) {
  // Read before `onTransition` is moved from in the next statement. A route with an asynchronous
  // callback must take the detached path, because `ChangeState` throws on meeting one.
  const bool detached = alwaysDetached || onTransition.OnTransitionAsync;
  AddTransition(from, to, {}, std::move(onTransition), std::move(name), true);
  const Ref<BaseState> target = Member(to);
  trigger.ListenWhileActive(*Member(from), {this, [this, target, detached](const Payload& record) {
                                              if (detached)
                                                ChangeStateAsync(target, record, true).Detach();
                                              else
                                                ChangeState(target, record, true);
                                            }});
  return *this;
}

StateMachine& StateMachine::AddGlobalTriggered(const EventTrigger& trigger, const StateKey& to, Action onTransition,
                                               std::string name, bool alwaysDetached) {
  AddGlobalTransition(to, {}, std::move(onTransition), std::move(name), true);
  const Ref<BaseState> target = Member(to);
  // Passing this machine as the state ties the listener to the machine's own entry and exit.
  trigger.ListenWhileActive(*this, {this, [this, target, alwaysDetached](const Payload& record) {
                                      if (alwaysDetached)
                                        ChangeStateAsync(target, record, true).Detach();
                                      else
                                        ChangeState(target, {}, true);
                                    }});
  return *this;
}

StateMachine& StateMachine::SetLogLevel(LogLevel level, bool recursive) {
  logLevel = level;
  if (recursive)
    for (const StatePtr& state : states)
      if (auto* nested = dynamic_cast<StateMachine*>(state.get()))
        nested->SetLogLevel(level);
  return *this;
}

void StateMachine::StartStateMachine(const Payload& payload) {
  if (!startState)
    throw InvalidOperationException("No start state set on state machine");
  VerboseLog("Start");
  // Switches directly, so starting needs no transition and runs no transition callback.
  Switch(startState, payload);
}

void StateMachine::UpdateStateMachine() {
  if (!currentState)
    return;

  // By index and by copy, because a condition may add or remove transitions.
  for (std::size_t i = 0; i < transitions.globals.size(); ++i) {
    const auto route = transitions.globals[i];
    // Skipping the route to the current state keeps a condition that stays true from re-entering
    // that state on every update.
    if (route->To == currentState || !route->Condition())
      continue;
    VerboseLog(fmt::format("Triggering global transition '{}' from condition", route->Name));
    route->Callback.OnTransition();
    return Switch(route->To, {});
  }
  for (std::size_t i = 0; i < transitions.pairs.size(); ++i) {
    const auto route = transitions.pairs[i];
    if (route->From != currentState || !route->Condition())
      continue;
    // While the callback is pending and the condition still holds, the route is not started again,
    // but the update ends here all the same: later routes are not tried and the current state is
    // not updated. Global routes are still checked first.
    if (!route->underWay)
      TakePolled(route).Detach();
    return;
  }
  // The copy keeps the state alive if its own update changes `currentState`.
  StatePtr(currentState)->Update();
}

Task<> StateMachine::TakePolled(std::shared_ptr<Route> route) {
  VerboseLog(fmt::format("Triggering transition '{}' from condition", route->Name));
  route->underWay = true;
  // `Settled` hands back the error instead of throwing it, so the flag is cleared after a failure
  // too and a later update can try the route again.
  const Error error = co_await route->InvokeOnTransition([&] { Switch(route->To, {}); }).Settled();
  route->underWay = false;
  if (error)
    error.Throw();
}

void StateMachine::StopStateMachine() {
  VerboseLog("Stop");
  LeaveCurrentState();
}

void StateMachine::ChangeState(const StateKey& state, const Payload& payload, bool eventTrigger) {
  const StatePtr target = Destination(state);
  // The loop runs over its own list, so a callback may add or remove transitions meanwhile.
  for (const auto& route : RoutesTo(target, eventTrigger)) {
    LogChange(*route);
    if (route->Callback.OnTransitionAsync)
      throw InvalidOperationException(fmt::format("Transition callback from state {} to {} has an async transition but "
                                                  "the non-async 'ChangeState' method was called",
                                                  route->From->Name(), target->Name()));
    route->Callback.OnTransition();
  }
  Switch(target, payload);
}

Task<> StateMachine::ChangeStateAsync(const StateKey& state, Payload payload, bool eventTrigger) {
  return Change(Destination(state), std::move(payload), eventTrigger);
}

// Takes its arguments by value, because the coroutine can resume after the caller's own are gone.
// The routes are chosen once, from the state that is current when the body runs, and are not
// looked up again after a wait.
Task<> StateMachine::Change(StatePtr target, Payload payload, bool eventTrigger) {
  for (const auto& route : RoutesTo(target, eventTrigger)) {
    LogChange(*route);
    co_await route->InvokeOnTransition({});
  }
  Switch(target, payload);
}

Task<> StateMachine::ReturnToPreviousStateAsync() {
  // Returning is an ordinary change and needs a transition in that direction. After A to B it
  // leads to A and makes B the previous state, so a second call leads to B again.
  if (previousState)
    return ChangeStateAsync(previousState);
  NbLog::Warning("Tried returning to the Previous State. However, no Previous State has been assigned.",
                 "FSM " + Name());
  return CompletedTask();
}

void StateMachine::ReturnToPreviousState() {
  ReturnToPreviousStateAsync().Detach();
}

Task<> StateMachine::WaitEnterStateAsync(const StateKey& state) {
  return WaitEnter(Destination(state));
}

Task<> StateMachine::WaitEnter(StatePtr state) {
  co_await WaitUntil({this, [&] { return currentState == state; }});
}

void StateMachine::OnEnter(const Payload& payload) {
  State::OnEnter(payload);
  // The payload that entered this machine is passed on to its start state, after the machine's own
  // entry callback has run.
  StartStateMachine(payload);
}

void StateMachine::OnUpdate() {
  State::OnUpdate();
  UpdateStateMachine();
}

void StateMachine::OnExit() {
  // The machine's own exit callback runs while its inner state is still active.
  State::OnExit();
  StopStateMachine();
}

void StateMachine::SetStateMachine(StateMachine& parent) {
  State::SetStateMachine(parent);
  // Joining a parent overwrites a level set on this machine earlier.
  SetLogLevel(parent.logLevel);
}

StateMachine::StatePtr StateMachine::FindState(std::string_view name) const {
  const auto found = std::ranges::find(states, name, &BaseState::Name);
  return found == states.end() ? nullptr : *found;
}

StateMachine::StatePtr StateMachine::Member(const StateKey& state) const {
  const StatePtr found = FindState(state.Name());
  if (!found)
    throw InvalidOperationException("State machine does not contain state: " + state.Name());
  return state.GivenState() ? state.GivenState() : found;
}

StateMachine::StatePtr StateMachine::Destination(const StateKey& state) const {
  StatePtr found = state.GivenState() ? state.GivenState() : FindState(state.Name());
  if (!found)
    throw InvalidOperationException(fmt::format("No state found with name '{}'", state.Name()));
  return found;
}

StateMachine::Routes StateMachine::RoutesTo(const StatePtr& target, bool eventTrigger) const {
  if (!currentState)
    return {};
  const Tables& tables = eventTrigger ? eventTransitions : transitions;
  // A global route is returned alone, so the callbacks of the pair's transitions do not run beside
  // it.
  for (const auto& route : tables.globals)
    if (route->To == target)
      return {route};

  Routes routes;
  std::ranges::copy_if(tables.pairs, std::back_inserter(routes),
                       [&](const auto& route) { return route->From == currentState && route->To == target; });
  if (routes.empty())
    throw InvalidOperationException(
        fmt::format("No transition defined for state '{}' to '{}'", currentState->Name(), target->Name()));
  return routes;
}

void StateMachine::LogChange(const Route& route) const {
  VerboseLog(fmt::format("Change state with {}transition '{}'", route.From ? "" : "global ", route.Name));
}

void StateMachine::Switch(StatePtr target, const Payload& payload) {
  VerboseLog(
      fmt::format("Switch from state '{}' to '{}'", currentState ? currentState->Name() : "<None>", target->Name()));
  // Set first, so that exit callbacks can already see where the machine is going.
  nextState = target;
  if (const StatePtr left = currentState) {
    LeaveCurrentState();
    // Follows the exit, so during exit callbacks `previousState` is still the one from the switch
    // before.
    previousState = left;
  }
  currentState = target;
  target->Enter(payload);
  // Entering may itself switch, so the current state is read again. If the entry of B changes to
  // C, the event is raised twice, both times with C.
  OnStateEntered(*StatePtr(currentState));
}

void StateMachine::LeaveCurrentState() {
  // A stopped machine keeps its current state but has already exited it. The check stops a later
  // switch or a second stop from exiting it again.
  if (const StatePtr left = currentState; left && left->StateActive())
    left->Exit();
}

void StateMachine::VerboseLog(std::string_view message) const {
  if (logLevel == LogLevel::Verbose)
    NbLog::Log(message, "FSM " + Name());
}

} // namespace Nimbrel::GameFramework
