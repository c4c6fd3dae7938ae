#pragma once

#include "engine/base/Delegate.h"
#include "engine/tasks/Task.h"

#include <optional>
#include <tuple>

namespace Nimbrel::Async {

/// One of a promise's handler lists. A handler that comes after the list's turn is called at once if the list was
/// called, and dropped if it was not.
template <class... Args> class SettlementEvent {
public:
  using Handler = Engine::Delegate<void(Args...)>;

  void operator+=(Handler handler) {
    if (!closed)
      waiting += std::move(handler);
    else if (arguments)
      std::apply(handler, *arguments);
  }
  void operator-=(const Handler& handler) { waiting -= handler; }

  /// For the promise: first says whether and with what the list will be called, and later gives it its turn.
  void Arm(Args... values) { arguments.emplace(std::move(values)...); }
  void TakeTurn() {
    const Engine::Event<Args...> called = waiting;
    Close();
    if (arguments)
      std::apply(called, *arguments);
  }
  /// Letting go of the handlers frees a promise that one of them holds.
  void Close() {
    closed = true;
    waiting.Clear();
  }

private:
  Engine::Event<Args...> waiting;
  std::optional<std::tuple<Args...>> arguments;
  bool closed = false;
};

class IAsyncOperation {
public:
  virtual ~IAsyncOperation() = default;

  /// Settled, with success or failure. Still false inside the handlers of the settling call.
  virtual bool Completed() const = 0;
  virtual bool HadError() const = 0;
  virtual const std::string& Error() const = 0;
  /// None unless it failed by an exception.
  virtual const Engine::Error& Exception() const = 0;
  virtual bool Canceled() const = 0;

  /// `promise.OnComplete() += {this, &Shop::Refresh}`.
  virtual SettlementEvent<>& OnComplete() const = 0;
  virtual SettlementEvent<>& OnSuccess() const = 0;
  virtual SettlementEvent<std::string>& OnError() const = 0;

  /// Only marks it: it is not settled, and can still be.
  virtual void Cancel() const = 0;
};

template <class T> class IAsyncResult : public IAsyncOperation {
public:
  virtual const T& Result() const = 0;
  virtual Engine::Task<T> Task() const = 0;
  virtual SettlementEvent<T>& OnSuccessResult() const = 0;
};

} // namespace Nimbrel::Async
