#pragma once

#include "foundation/async/ExtensionMethods.h"
#include "foundation/async/Promise.h"

namespace Nimbrel::Async {

template <class T> struct ResultState final : PromiseState {
  Engine::Error Failure() const {
    return exception || !hadError ? exception : Engine::Error(Engine::InvalidOperationException(error));
  }

  /// Ends the task that was read while the promise was pending, and so resumes its waiters, from the frame loop.
  void EndPendingTask(Engine::Error failure) {
    if (const auto source = std::exchange(pendingTask, std::nullopt))
      Engine::Post(
          [source, failure, value = result] { failure ? source->SetError(failure) : source->SetResult(value); });
  }

  void DeliverResult() override {
    onSuccessResult.TakeTurn();
    EndPendingTask(Failure());
  }
  void CloseResult() override { onSuccessResult.Close(); }

  SettlementEvent<T> onSuccessResult;
  T result{};
  std::optional<Engine::CompletionSource<T>> pendingTask;
  bool taskCancelled = false;
};

/// A promise of a `T`. A new one is pending; copies share it, and only the first settling call counts. Handlers run
/// inside that call, while code that waits with `co_await promise.Task()` resumes on the next frame.
template <class T> class AsyncResult : public Promise<IAsyncResult<T>, ResultState<T>> {
  using Promise<IAsyncResult<T>, ResultState<T>>::state;

public:
  using ResultHandler = Engine::Delegate<void(T)>;
  using ErrorHandler = Engine::Delegate<void(std::string)>;

  AsyncResult() = default;
  AsyncResult(Engine::Action onSuccess, ErrorHandler onError) : AsyncResult({}, onSuccess, onError) {}
  AsyncResult(ResultHandler onSuccess, ErrorHandler onError) : AsyncResult({}, onSuccess, onError) {}
  AsyncResult(Engine::Action onComplete, Engine::Action onSuccess, ErrorHandler onError) {
    state->onComplete += std::move(onComplete);
    state->onSuccess += std::move(onSuccess);
    state->onError += std::move(onError);
  }
  AsyncResult(Engine::Action onComplete, ResultHandler onSuccess, ErrorHandler onError)
      : AsyncResult(onComplete, Engine::Action(), onError) {
    state->onSuccessResult += std::move(onSuccess);
  }

  static AsyncResult CreateAlreadyCompleted(T result) { return AsyncResult().Complete(std::move(result)); }
  static AsyncResult CreateAlreadyFailed(std::string error, T result = {}) {
    return AsyncResult().FailWithError(std::move(error), std::move(result));
  }
  /// A failure of the task fails the promise and is logged as unhandled too.
  static AsyncResult FromTask(Engine::Task<T> task) {
    AsyncResult promise;
    FireAndForget(Mirror(std::move(task), promise));
    return promise;
  }
  /// `factory` may be a capturing coroutine.
  template <std::invocable Factory> static AsyncResult FromTask(Factory factory) {
    return FromTask(Engine::RunTask(std::move(factory)));
  }

  const T& Result() const override { return state->result; }
  SettlementEvent<T>& OnSuccessResult() const override { return state->onSuccessResult; }

  /// Fails with the promise's exception, or else with an `InvalidOperationException` of its error text.
  Engine::Task<T> Task() const override {
    if (state->taskCancelled)
      return Engine::FailedTask<T>(Engine::OperationCancelledException());
    if (state->completed)
      return state->hadError ? Engine::FailedTask<T>(state->Failure()) : Engine::TaskFromResult(state->result);
    if (!state->pendingTask)
      state->pendingTask.emplace();
    return state->pendingTask->GetTask();
  }
  operator Engine::Task<T>() const { return Task(); }

  AsyncResult Complete(T result) const {
    AsyncResult self = *this;
    if (!state->begun) {
      state->result = result;
      state->onSuccessResult.Arm(std::move(result));
      state->Succeed();
    }
    return self;
  }

  AsyncResult FailWithError(std::string error, T result = {}) const {
    AsyncResult self = *this;
    if (!state->begun) {
      state->result = std::move(result);
      state->Fail(std::move(error));
    }
    return self;
  }

  /// Throws `exception` after failing the promise with it.
  AsyncResult FailWithException(Engine::Error exception, T result = {}) const {
    if (!state->begun) {
      state->result = std::move(result);
      this->FailAndThrow(std::move(exception));
    }
    return *this;
  }

  /// Also cancels the task, if it has been read.
  void Cancel() const override {
    if (state->completed)
      return;
    state->canceled = true;
    state->taskCancelled |= state->pendingTask.has_value();
    state->EndPendingTask(Engine::OperationCancelledException());
  }

private:
  static Engine::Task<> Mirror(Engine::Task<T> task, AsyncResult promise) {
    if (const Engine::Error error = co_await task.Settled())
      promise.FailWithException(error);
    else
      promise.Complete(task.Result());
  }
};

template <class T> AsyncResult<T> AsAsyncResult(Engine::Task<T> task) {
  return AsyncResult<T>::FromTask(std::move(task));
}

} // namespace Nimbrel::Async
