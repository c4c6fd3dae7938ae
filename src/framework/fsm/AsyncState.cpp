/*
 * Starts the entry work as a detached task or as a global routine and lets it set a completion
 * flag. The update polls that flag, so the change of state happens inside the machine's update and
 * not wherever the work ends.
 */
#include "framework/fsm/AsyncState.h"

#include "framework/GlobalCoroutine.h"
#include "framework/fsm/StateMachine.h"

using namespace Engine;

namespace Nimbrel::GameFramework {

AsyncState::AsyncState(std::string name, Delegate<Task<>()> onEnterAsync)
    : BaseState(std::move(name)), onEnterAsync(std::move(onEnterAsync)) {}

AsyncState::AsyncState(std::string name, Delegate<Routine()> onEnterCoroutine)
    : BaseState(std::move(name)), onEnterCoroutine(std::move(onEnterCoroutine)) {}

void AsyncState::OnEnter(const Payload&) {
  isComplete = false;
  ++visit;
  if (onEnterAsync)
    RunTaskForm().Detach();
  else if (onEnterCoroutine)
    callbackCoroutine = GlobalCoroutine::StartGlobalCoroutine(RunRoutineForm());
  else
    throw InvalidOperationException("Async state has no valid callback");
}

void AsyncState::OnUpdate() {
  if (isComplete && transitionOnComplete)
    GetStateMachine().ChangeState(transitionOnComplete);
}

void AsyncState::OnExit() {
  GlobalCoroutine::StopGlobalCoroutine(std::exchange(callbackCoroutine, {}));
}

Task<> AsyncState::RunTaskForm() {
  // A task from an earlier visit finds a different number at its end and leaves the flag alone.
  const unsigned ownVisit = visit;
  const double start = Time::SinceStart();
  onEnterAsyncTask = onEnterAsync();
  co_await onEnterAsyncTask;
  // With a minimum of 2 s, work of 0.5 s waits 1.5 s more, while work of 3 s waits no further.
  if (const double rest = minTime - (Time::SinceStart() - start); rest > 0)
    co_await RealDelay(rest);
  if (visit == ownVisit)
    isComplete = true;
}

Routine AsyncState::RunRoutineForm() {
  co_await onEnterCoroutine();
  isComplete = true;
}

} // namespace Nimbrel::GameFramework
