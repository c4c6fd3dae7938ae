#include "engine/tasks/Routine.h"

#include "engine/tasks/Scheduler.h"

namespace Engine {

Routine Routine::promise_type::get_return_object() {
  Routine routine;
  handle = routine.frame = std::coroutine_handle<promise_type>::from_promise(*this);
  return routine;
}

std::coroutine_handle<>
Routine::promise_type::Ending::await_suspend(std::coroutine_handle<promise_type> ended) const noexcept {
  const promise_type& promise = ended.promise();
  RoutineState& run = *promise.routine;
  if (run.over)
    return std::noop_coroutine();
  if (promise.enclosing)
    return promise.enclosing;

  Scheduler::RetireRoutine(run);
  if (promise.error)
    run.completion.SetError(promise.error);
  else
    run.completion.SetResult();
  return std::noop_coroutine();
}

Routine::~Routine() {
  if (frame)
    frame.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> enclosing) const {
  frame.promise().enclosing = enclosing;
  frame.promise().routine = enclosing.promise().routine;
  return frame;
}

void Routine::await_resume() const {
  if (frame && frame.promise().error)
    frame.promise().error.Throw();
}

RoutineHandle RoutineHandle::Start(Routine routine, const Delegate<void(RoutineHandle)>& prepare) {
  RoutineHandle run;
  if (!routine)
    return run;
  const auto frame = routine.frame;
  run.state = std::make_shared<RoutineState>();
  run.state->routine = std::move(routine);
  frame.promise().routine = run.state.get();
  Scheduler::AddRoutine(run.state);
  prepare(run);
  frame.resume();
  return run;
}

bool RoutineHandle::IsRunning() const {
  return state && !state->over;
}

void RoutineHandle::Stop() const {
  if (!IsRunning())
    return;
  Scheduler::RetireRoutine(*state);
  state->completion.SetCancelled();
}

Task<> RoutineHandle::Completion() const {
  if (!state)
    return {};
  state->watched = true;
  return state->completion.GetTask();
}

} // namespace Engine
