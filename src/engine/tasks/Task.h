#pragma once

#include "engine/base/Errors.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Coroutine.h"

#include <optional>
#include <variant>

namespace Engine {

/// The outcome of a task, shared by its handles. A failure that nobody looked at is logged when the last one goes.
struct TaskOutcome {
  ~TaskOutcome();

  /// Resumes the waiters, in the order they came. The caller must hold a share.
  void Finish();
  void ThrowIfUnsuccessful();

  bool done = false;
  bool observed = false;
  Error error;
  ListNode waiters;
};

template <class T> struct TaskState : TaskOutcome {
  std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

/// Waits for a task to end, however it ends, and gives its error or none.
class SettledAwaiter : public Waiter {
public:
  explicit SettledAwaiter(std::shared_ptr<TaskOutcome> outcome) : outcome(std::move(outcome)) {}

  bool await_ready() const { return !outcome || outcome->done; }
  template <class Promise> void await_suspend(std::coroutine_handle<Promise> waiting) {
    Suspend(waiting.promise(), outcome->waiters);
  }
  Error await_resume() const;

protected:
  std::shared_ptr<TaskOutcome> outcome;
};

/// What all tasks have, whatever their result. A default task stands for none: it is done and has no value.
class TaskBase {
public:
  bool IsValid() const { return outcome != nullptr; }
  bool IsDone() const { return !outcome || outcome->done; }
  bool Succeeded() const { return IsDone() && (!outcome || !outcome->error); }
  bool IsCancelled() const;
  bool IsFailed() const { return IsDone() && !Succeeded() && !IsCancelled(); }
  /// Why it failed or was cancelled, or none. Asking counts as handling the failure.
  Error GetError() const { return SettledAwaiter(outcome).await_resume(); }

  /// `if (const Error error = co_await task.Settled())` handles a failure where waiting is still allowed.
  SettledAwaiter Settled() const { return SettledAwaiter(outcome); }

  /// Says that nobody will wait for it. It runs on, and a failure is logged.
  void Detach() const {}

protected:
  std::shared_ptr<TaskOutcome> outcome;
};

template <class T> class TaskPromise;
template <class T> class CompletionSource;

/// An eager coroutine: it runs inside its call up to its first real wait, and on to its end whether or not a handle is
/// kept. Any number may wait for it. They resume inside whatever ends it, and at once if it has ended.
template <class T = void> class [[nodiscard]] Task : public TaskBase {
public:
  using promise_type = TaskPromise<T>;
  using ValueType = T;

  Task() = default;

  /// The result of a task that is done; throws its error if it has one.
  T Result() const { return ResultOf(outcome.get()); }

  auto operator co_await() const {
    struct Awaiter : SettledAwaiter {
      using SettledAwaiter::SettledAwaiter;
      T await_resume() const { return ResultOf(this->outcome.get()); }
    };
    return Awaiter(outcome);
  }

private:
  friend class TaskPromise<T>;
  friend class CompletionSource<T>;

  explicit Task(std::shared_ptr<TaskOutcome> state) { outcome = std::move(state); }

  static T ResultOf(TaskOutcome* outcome) {
    if (outcome)
      outcome->ThrowIfUnsuccessful();
    if constexpr (!std::is_void_v<T>) {
      if (!outcome)
        throw InvalidOperationException("There is no task to take a result from.");
      auto& value = *static_cast<TaskState<T>*>(outcome)->value;
      if constexpr (std::is_copy_constructible_v<T>)
        return value;
      else
        return std::move(value);
    }
  }
};

class TaskPromiseBase : public CoroutineFrame {
public:
  using CoroutineFrame::CoroutineFrame;

  /// Frees the frame, and only then resumes the waiters.
  struct Ending {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}

    TaskPromiseBase& promise;
  };

  std::suspend_never initial_suspend() const noexcept { return {}; }
  Ending final_suspend() noexcept { return {*this}; }
  void unhandled_exception() { outcome->error = Error::Current(); }

protected:
  /// Puts the frame on the list of those to free at shut-down if they never end.
  void Begin(std::coroutine_handle<> frame, std::shared_ptr<TaskOutcome> state);

  std::shared_ptr<TaskOutcome> outcome;
};

template <class T> class TaskReturn : public TaskPromiseBase {
public:
  using TaskPromiseBase::TaskPromiseBase;
  void return_value(T value) { static_cast<TaskState<T>&>(*outcome).value.emplace(std::move(value)); }
};

template <> class TaskReturn<void> : public TaskPromiseBase {
public:
  using TaskPromiseBase::TaskPromiseBase;
  void return_void() const {}
};

template <class T> class TaskPromise : public TaskReturn<T> {
public:
  using TaskReturn<T>::TaskReturn;

  Task<T> get_return_object() {
    this->Begin(std::coroutine_handle<TaskPromise>::from_promise(*this), std::make_shared<TaskState<T>>());
    return Task<T>(this->outcome);
  }
};

/// Ends a task by hand. Copies share it; assign a new source to start again. Waiters resume inside the call that ends
/// it, and later calls do nothing and give false.
template <class T = void> class CompletionSource {
public:
  Task<T> GetTask() const { return Task<T>(state); }
  bool IsDone() const { return state->done; }

  template <class... Value> bool SetResult(Value&&... value) const {
    if (state->done)
      return false;
    state->value.emplace(std::forward<Value>(value)...);
    return Finish();
  }
  bool SetError(Error error) const {
    if (state->done)
      return false;
    state->error = std::move(error);
    return Finish();
  }
  bool SetCancelled() const { return SetError(OperationCancelledException()); }

private:
  bool Finish() const {
    // A waiter may destroy this source.
    std::shared_ptr<TaskState<T>>(state)->Finish();
    return true;
  }

  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
};

Task<> CompletedTask();

template <class T> Task<T> TaskFromResult(T value) {
  co_return std::move(value);
}

template <class T = void> Task<T> FailedTask(Error error) {
  CompletionSource<T> source;
  source.SetError(std::move(error));
  return source.GetTask();
}

/// The one way to run a capturing lambda as a coroutine: its captures live until it ends.
template <class Lambda> auto RunTask(Lambda lambda) -> decltype(lambda()) {
  co_return co_await lambda();
}

/// Any other wait as a task, for `WhenAny` and for polling.
template <class Awaitable> Task<> AsTask(Awaitable wait) {
  co_await wait;
}

/// Lets every task end, then throws the error of the first in the list that has one.
Task<> WhenAll(std::vector<TaskBase> tasks);
Task<> WhenAll(std::vector<Task<>> tasks);
template <std::derived_from<TaskBase>... Tasks> Task<> WhenAll(Tasks... tasks) {
  return WhenAll(std::vector<TaskBase>{tasks...});
}
template <class T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  co_await WhenAll(std::vector<TaskBase>(tasks.begin(), tasks.end()));
  std::vector<T> results;
  for (const Task<T>& task : tasks)
    results.push_back(task.Result());
  co_return results;
}

/// The index of the first to end, however it ends. The others run on.
Task<int> WhenAny(std::vector<TaskBase> tasks);
template <std::derived_from<TaskBase>... Tasks> Task<int> WhenAny(Tasks... tasks) {
  return WhenAny(std::vector<TaskBase>{tasks...});
}

/// Ends when `task` does, or throws as soon as `token` is cancelled.
Task<> UntilDoneOrCancelled(TaskBase task, CancellationToken token);

/// Cancelling ends this wait only; `task` runs on.
template <class T> Task<T> WithCancellation(Task<T> task, CancellationToken token) {
  co_await UntilDoneOrCancelled(task, std::move(token));
  co_return task.Result();
}

} // namespace Engine
