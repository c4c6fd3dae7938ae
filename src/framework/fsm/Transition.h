#pragma once

#include "engine/tasks/Task.h"
#include "framework/fsm/BaseState.h"

namespace Nimbrel::GameFramework {

using TransitionCondition = Engine::Delegate<bool()>;

/// What runs when a transition is taken, written like a `Delegate`. One that returns a `Task<>` is asynchronous: the
/// switch waits for it.
struct TransitionCallback {
  TransitionCallback() = default;
  TransitionCallback(std::nullptr_t) {}
  template <std::invocable F> TransitionCallback(F function) { Set(std::move(function)); }
  template <class C, class F> TransitionCallback(C* receiver, F function) { Set(receiver, std::move(function)); }

  Engine::Action OnTransition;
  Engine::Delegate<Engine::Task<>()> OnTransitionAsync;

private:
  template <class... Parts> void Set(Parts... parts) {
    if constexpr (std::constructible_from<decltype(OnTransitionAsync), Parts...>)
      OnTransitionAsync = decltype(OnTransitionAsync)(std::move(parts)...);
    else
      OnTransition = Engine::Action(std::move(parts)...);
  }
};

struct Transition {
  /// Null in a global transition.
  std::shared_ptr<BaseState> From;
  std::shared_ptr<BaseState> To;
  /// Polled by the machine's update. Without one the transition is taken only when somebody asks for its target.
  TransitionCondition Condition;
  TransitionCallback Callback;
  std::string Name;

  /// Runs the callback, and `onComplete` once that has ended without an error.
  Engine::Task<> InvokeOnTransition(Engine::Action onComplete) const;
  /// "From -> To (Name)".
  std::string ToString() const;
};

} // namespace Nimbrel::GameFramework
