#pragma once

#include "foundation/async/AsyncResult.h"

namespace Nimbrel::Store {

using StorePromise = Async::AsyncResult<bool>;

/// How a promise ended. A failed one counts as false.
struct Outcome {
  bool result = false;
  std::optional<std::string> error;

  void Settle(const StorePromise& promise) const { error ? promise.FailWithError(*error) : promise.Complete(result); }
};

/// Calls back inside the settling call, or at once.
inline void WhenSettled(const StorePromise& promise, const Engine::Delegate<void(Outcome)>& callback) {
  promise.OnSuccessResult() += [callback](bool result) { callback({.result = result}); };
  promise.OnError() += [callback](std::string error) { callback({.error = std::move(error)}); };
}

/// Handlers that are asked in turn, each once the one before has said yes.
template <class Argument> class HandlerChain {
public:
  using Handler = Engine::Delegate<StorePromise(Argument)>;

  void operator+=(Handler handler) { handlers.push_back(std::move(handler)); }
  /// Removes the last equal one.
  void operator-=(const Handler& handler) {
    if (const auto found = std::find(handlers.rbegin(), handlers.rend(), handler); found != handlers.rend())
      handlers.erase(std::prev(found.base()));
  }
  bool IsEmpty() const { return handlers.empty(); }

  /// Ends as the first that does not say yes, or with true. Later changes to the chain do not reach this run.
  StorePromise Ask(const Argument& argument) const {
    const StorePromise answer;
    AskRest(handlers, argument, answer);
    return answer;
  }

private:
  static void AskRest(std::vector<Handler> rest, const Argument& argument, const StorePromise& answer) {
    std::erase_if(rest, [](const Handler& handler) { return !handler; });
    if (rest.empty())
      return void(answer.Complete(true));

    StorePromise asked;
    try {
      asked = rest.front()(argument);
    } catch (...) {
      asked.FailWithError(Engine::Error::Current().ToString());
    }
    rest.erase(rest.begin());
    WhenSettled(asked, [rest, argument, answer](const Outcome& outcome) {
      outcome.result ? AskRest(rest, argument, answer) : outcome.Settle(answer);
    });
  }

  std::vector<Handler> handlers;
};

} // namespace Nimbrel::Store
