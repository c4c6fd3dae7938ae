#include "foundation/async/Promise.h"

namespace Nimbrel::Async {

void PromiseState::Succeed() {
  onSuccess.Arm();
  Settle();
}

void PromiseState::Fail(std::string text) {
  hadError = true;
  error = std::move(text);
  onError.Arm(error);
  Settle();
}

void PromiseState::Settle() {
  // A handler may drop the last holder.
  const auto self = shared_from_this();
  begun = true;
  onComplete.Arm();
  Engine::Error thrown;
  try {
    onComplete.TakeTurn();
    onSuccess.TakeTurn();
    onError.TakeTurn();
    DeliverResult();
  } catch (...) {
    thrown = Engine::Error::Current();
  }
  onSuccess.Close();
  onError.Close();
  CloseResult();
  completed = true;
  if (thrown)
    thrown.Throw();
}

} // namespace Nimbrel::Async
