#pragma once

#include "engine/base/Delegate.h"

namespace Engine {

/// Tells an operation that nobody wants its result any more. A default token is never cancelled.
class CancellationToken {
public:
  bool IsCancelled() const { return state && state->cancelled; }
  bool CanBeCancelled() const { return state != nullptr; }
  void ThrowIfCancelled() const;

  /// Calls back inside `Cancel`, or at once if that has happened.
  void Register(Action callback) const;
  void Unregister(const Action& callback) const;

private:
  friend class CancellationSource;
  struct State {
    bool cancelled = false;
    Event<> onCancelled;
  };

  std::shared_ptr<State> state;
};

/// Copies cancel the same token; assign a new source to start again.
class CancellationSource {
public:
  CancellationSource();

  const CancellationToken& Token() const { return token; }
  bool IsCancelled() const { return token.IsCancelled(); }
  void Cancel() const;

private:
  CancellationToken token;
};

} // namespace Engine
