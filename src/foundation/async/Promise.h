// What `AsyncOperation` and `AsyncResult` have in common.
#pragma once

#include "engine/tasks/Wait.h"
#include "foundation/async/IAsyncOperation.h"

namespace Nimbrel::Async {

struct PromiseState : std::enable_shared_from_this<PromiseState> {
  virtual ~PromiseState() = default;

  /// Callers check `begun` first. A handler's exception leaves the promise settled and reaches the caller.
  void Succeed();
  void Fail(std::string text);

  SettlementEvent<> onComplete;
  SettlementEvent<> onSuccess;
  SettlementEvent<std::string> onError;
  /// From the start of the first settling call.
  bool begun = false;
  bool completed = false;
  bool hadError = false;
  bool canceled = false;
  std::string error;
  Engine::Error exception;

private:
  void Settle();
  /// For a promise with a result: after the other lists' turns, and at the end whatever they threw.
  virtual void DeliverResult() {}
  virtual void CloseResult() {}
};

template <class Interface, class State> class Promise : public Interface {
public:
  bool Completed() const override { return state->completed; }
  bool HadError() const override { return state->hadError; }
  const std::string& Error() const override { return state->error; }
  const Engine::Error& Exception() const override { return state->exception; }
  bool Canceled() const override { return state->canceled; }

  SettlementEvent<>& OnComplete() const override { return state->onComplete; }
  SettlementEvent<>& OnSuccess() const override { return state->onSuccess; }
  SettlementEvent<std::string>& OnError() const override { return state->onError; }

  void Cancel() const override { state->canceled |= !state->completed; }

  bool KeepWaiting() const { return !Completed(); }
  /// For a routine: `co_await promise.UntilSettled()` ends however the promise does, and never throws.
  Engine::FrameWait UntilSettled() const {
    return Engine::WaitUntil([watched = state] { return watched->completed; });
  }

  bool operator==(const Promise& other) const { return state == other.state; }

protected:
  Promise() = default;
  /// Declared so that a promise which was moved from still has its state.
  Promise(const Promise&) = default;
  Promise& operator=(const Promise&) = default;

  void FailAndThrow(Engine::Error thrown) const {
    state->exception = thrown;
    state->Fail(thrown.ToString());
    thrown.Throw();
  }

  std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace Nimbrel::Async
