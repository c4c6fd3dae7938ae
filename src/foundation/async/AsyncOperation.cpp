/*
 * Settles a promise that carries no value and attaches the handlers given at construction. Each
 * settling method acts only while settling has not begun, so a later call changes nothing.
 */
#include "foundation/async/AsyncOperation.h"

namespace Nimbrel::Async {

AsyncOperation::AsyncOperation(Engine::Action onSuccess, ErrorHandler onError)
    : AsyncOperation({}, std::move(onSuccess), std::move(onError)) {}

AsyncOperation::AsyncOperation(Engine::Action onComplete, Engine::Action onSuccess, ErrorHandler onError) {
  OnComplete() += std::move(onComplete);
  OnSuccess() += std::move(onSuccess);
  OnError() += std::move(onError);
}

AsyncOperation AsyncOperation::Complete() const {
  // Copied before the handlers run, so the return value does not depend on this object outliving
  // them.
  AsyncOperation self = *this;
  if (!state->begun)
    state->Succeed();
  return self;
}

AsyncOperation AsyncOperation::FailWithError(std::string error) const {
  AsyncOperation self = *this;
  if (!state->begun)
    state->Fail(std::move(error));
  return self;
}

AsyncOperation AsyncOperation::FailWithException(Engine::Error exception) const {
  if (!state->begun)
    FailAndThrow(std::move(exception));
  return *this;
}

} // namespace Nimbrel::Async
