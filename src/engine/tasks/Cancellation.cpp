#include "engine/tasks/Cancellation.h"

#include "engine/base/Errors.h"

namespace Engine {

void CancellationToken::ThrowIfCancelled() const {
  if (IsCancelled())
    throw OperationCancelledException();
}

void CancellationToken::Register(Action callback) const {
  if (IsCancelled())
    callback();
  else if (state)
    state->onCancelled.Add(std::move(callback));
}

void CancellationToken::Unregister(const Action& callback) const {
  if (state)
    state->onCancelled.Remove(callback);
}

CancellationSource::CancellationSource() {
  token.state = std::make_shared<CancellationToken::State>();
}

void CancellationSource::Cancel() const {
  if (!std::exchange(token.state->cancelled, true))
    std::exchange(token.state->onCancelled, {})();
}

} // namespace Engine
