/*
 * Gives tasks their life cycle: a promise joins the scheduler's list when its coroutine starts,
 * and at the end it frees the frame and wakes the waiters through the shared outcome. The
 * combinators build on this by waiting for outcomes without rethrowing. Reading an error marks it
 * as observed, which decides whether the outcome's destructor logs it.
 */
#include "engine/tasks/Task.h"

#include "engine/base/Log.h"
#include "engine/tasks/Scheduler.h"

namespace Engine {
namespace {

Task<> ReportEnd(TaskBase task, CompletionSource<int> first, int index) {
  // Waiting must not count as handling: if this one fails after losing the race, nobody else will see it.
  struct Unobserving : SettledAwaiter {
    void await_resume() const {}
  };
  co_await Unobserving{task.Settled()};
  first.SetResult(index);
}

} // namespace

TaskOutcome::~TaskOutcome() {
  if (error && !observed && !error.As<OperationCancelledException>())
    Log::Exception(error);
}

void TaskOutcome::Finish() {
  // Set first, so that a waiter that waits for this task again goes on at once instead of joining
  // the list being emptied.
  done = true;
  while (!waiters.IsAlone())
    static_cast<Waiter*>(waiters.Next())->Resume();
}

void TaskOutcome::ThrowIfUnsuccessful() {
  if (!done)
    throw InvalidOperationException("The task has not ended yet.");
  observed = true;
  if (error)
    error.Throw();
}

Error SettledAwaiter::await_resume() const {
  if (!outcome || !outcome->done)
    return {};
  outcome->observed = true;
  return outcome->error;
}

bool TaskBase::IsCancelled() const {
  return outcome && outcome->done && outcome->error.As<OperationCancelledException>();
}

void TaskPromiseBase::Begin(std::coroutine_handle<> frame, std::shared_ptr<TaskOutcome> state) {
  handle = frame;
  outcome = std::move(state);
  Scheduler::AddTask(*this);
}

void TaskPromiseBase::Ending::await_suspend(std::coroutine_handle<> frame) const noexcept {
  // The promise lies inside the frame, so the outcome has to be moved out before the destroy.
  const std::shared_ptr<TaskOutcome> outcome = std::move(promise.outcome);
  frame.destroy();
  outcome->Finish();
}

Task<> CompletedTask() {
  co_return;
}

Task<> WhenAll(std::vector<TaskBase> tasks) {
  Error first;
  // If the second and third tasks fail, the second's error is thrown, and the third's still counts
  // as observed.
  for (const TaskBase& task : tasks)
    if (Error error = co_await task.Settled(); !first)
      first = std::move(error);
  if (first)
    first.Throw();
}

Task<> WhenAll(std::vector<Task<>> tasks) {
  return WhenAll(std::vector<TaskBase>(tasks.begin(), tasks.end()));
}

Task<int> WhenAny(std::vector<TaskBase> tasks) {
  if (tasks.empty())
    throw ArgumentException("There is no task to wait for.");
  const CompletionSource<int> first;
  // With task 0 pending and task 1 ended, the report of task 1 completes `first` within the call,
  // and the loop stops before task 2.
  for (std::size_t i = 0; i < tasks.size() && !first.IsDone(); ++i)
    ReportEnd(tasks[i], first, static_cast<int>(i)).Detach();
  return first.GetTask();
}

Task<> UntilDoneOrCancelled(TaskBase task, CancellationToken token) {
  const CompletionSource<int> first;
  const Action onCancelled = [first] { first.SetCancelled(); };
  token.Register(onCancelled);
  // A failure is reported as a plain end, so the caller has to take the error from `task` itself.
  ReportEnd(task, first, 0).Detach();
  co_await first.GetTask();
  token.Unregister(onCancelled);
}

} // namespace Engine
