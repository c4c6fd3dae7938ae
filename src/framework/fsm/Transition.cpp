/*
 * Runs a transition's callback to its end before reporting completion, and formats transitions as
 * text.
 */
#include "framework/fsm/Transition.h"

using namespace Engine;

namespace Nimbrel::GameFramework {

namespace {
// Takes its parameters by value, because they must outlive the suspension at `co_await`.
Task<> Invoke(TransitionCallback callback, Action onComplete) {
  callback.OnTransition();
  co_await callback.OnTransitionAsync();
  onComplete();
}
} // namespace

Task<> Transition::InvokeOnTransition(Action onComplete) const {
  return Invoke(Callback, std::move(onComplete));
}

std::string Transition::ToString() const {
  return (From ? From->Name() + " " : "") + "-> " + To->Name() + (Name.empty() ? "" : " (" + Name + ")");
}

} // namespace Nimbrel::GameFramework
