#pragma once

#include "foundation/async/Promise.h"

namespace Nimbrel::Async {

/// A promise without a result. Copies share it, and only the first settling call counts.
class AsyncOperation : public Promise<IAsyncOperation, PromiseState> {
public:
  using ErrorHandler = Engine::Delegate<void(std::string)>;

  AsyncOperation() = default;
  AsyncOperation(Engine::Action onSuccess, ErrorHandler onError);
  AsyncOperation(Engine::Action onComplete, Engine::Action onSuccess, ErrorHandler onError);

  static AsyncOperation CreateAlreadyCompleted() { return AsyncOperation().Complete(); }
  static AsyncOperation CreateAlreadyFailed(std::string error) {
    return AsyncOperation().FailWithError(std::move(error));
  }

  AsyncOperation Complete() const;
  AsyncOperation FailWithError(std::string error) const;
  /// Throws `exception` after failing the promise with it.
  AsyncOperation FailWithException(Engine::Error exception) const;
};

} // namespace Nimbrel::Async
