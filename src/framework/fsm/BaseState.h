#pragma once

#include "engine/base/Delegate.h"

#include <any>
#include <string>

namespace Nimbrel::GameFramework {

class StateMachine;

/// What a change hands to the state it enters; usually nothing.
using Payload = std::any;

/// A state of exactly one machine. Make it with `make_shared`.
class BaseState : public Engine::Object {
public:
  const std::string& Name() const { return name; }
  /// From its entry to its exit.
  bool StateActive() const { return stateActive; }
  void SetStateActive(bool value) { stateActive = value; }
  /// The machine it was added to; throws before that.
  StateMachine& GetStateMachine() const;

  void Enter(const Payload& payload);
  void Update() { OnUpdate(); }
  void Exit();

  /// Raised before `OnEnter` and `OnExit`.
  Engine::Event<> Entered;
  Engine::Event<> Exited;

protected:
  explicit BaseState(std::string name) : name(std::move(name)) {}

  virtual void OnEnter(const Payload&) {}
  virtual void OnUpdate() {}
  virtual void OnExit() {}
  virtual void SetStateMachine(StateMachine& machine);

private:
  friend class StateMachine;

  std::string name;
  bool stateActive = false;
  Engine::Ref<StateMachine> stateMachine;
};

/// A parameter that takes a state or the name of one.
class StateKey {
public:
  StateKey(std::string name) : name(std::move(name)) {}
  StateKey(std::string_view name) : name(name) {}
  StateKey(const char* name) : name(name) {}
  template <std::derived_from<BaseState> S>
  StateKey(const std::shared_ptr<S>& state) : name(state->Name()), state(state) {}
  StateKey(const Engine::Ref<BaseState>& state) : StateKey(state->SharedAs<BaseState>()) {}

  const std::string& Name() const { return name; }
  /// Null when only the name was given.
  const std::shared_ptr<BaseState>& GivenState() const { return state; }

private:
  std::string name;
  std::shared_ptr<BaseState> state;
};

} // namespace Nimbrel::GameFramework
