#pragma once

#include "core/async/ErrorPattern.h"
#include "engine/base/TimeSpan.h"
#include "engine/tasks/Wait.h"

#include <fmt/core.h>

namespace Kivo4::Utilities {

enum class RetryOperation { Retry, DontRetryThrowException, DontRetryCallSuccessful };

/// A result was rejected and may not be tried for again.
ENGINE_EXCEPTION(RetryPolicyException);

/// Runs an operation again when it fails, or answers, in a way that the policy was told to handle. A policy holds
/// only configuration: it may serve overlapping calls, and be dropped while they run.
///
///     co_await RetryPolicy<int>().Handle<IOException>().WithMaxRetryCount(2).Call([] { return Fetch(); });
template <class TResponse> class RetryPolicy {
public:
  /// Is told the retries made so far and the error that caused this one; none when a result was rejected.
  using BeforeRetryCallback = Engine::Delegate<Engine::Task<RetryOperation>(int, Engine::Error)>;

  RetryPolicy() = default;
  RetryPolicy(const RetryPolicy& source) : rules(std::make_shared<Rules>(*source.rules)) {}
  RetryPolicy& operator=(const RetryPolicy&) = delete;

  /// Derived kinds count; inner errors do not.
  template <class TException> RetryPolicy& Handle() {
    return HandleIf([](const Engine::Error& error) { return error.As<TException>() != nullptr; });
  }
  RetryPolicy& HandleAllExceptions() {
    return HandleIf([](const Engine::Error&) { return true; });
  }
  RetryPolicy& RetryOnErrorRegexMatch(Engine::Regex regex) {
    return HandleIf([regex](const Engine::Error& error) { return ExceptionMatchesErrorRegex(error, regex); });
  }
  RetryPolicy& RetryOnErrorRegexMatch(std::string_view pattern) {
    return RetryOnErrorRegexMatch(Engine::Regex(pattern));
  }
  RetryPolicy& RetryOnErrorRegexMatch(const std::vector<Engine::Regex>& regexes) {
    for (const Engine::Regex& regex : regexes)
      RetryOnErrorRegexMatch(regex);
    return *this;
  }
  RetryPolicy& RetryOnResult(Engine::Delegate<bool(const TResponse&)> rejects) {
    rules->resultChecks.push_back(std::move(rejects));
    return *this;
  }

  /// The most attempts after the first. Negative, as at first, means no limit.
  RetryPolicy& WithMaxRetryCount(int maxRetryCount) {
    rules->maxRetryCount = maxRetryCount;
    return *this;
  }
  /// In game time. Cancelling does not shorten it.
  RetryPolicy& WithRetryDelay(Engine::TimeSpan delay) {
    rules->retryDelay = delay;
    return *this;
  }
  RetryPolicy& BeforeRetry(BeforeRetryCallback callback) {
    rules->beforeRetry = std::move(callback);
    return *this;
  }
  RetryPolicy& AfterAttempt(Engine::Action callback) {
    rules->afterAttempt = std::move(callback);
    return *this;
  }

  /// Once `token` is cancelled no further attempt starts, and the call succeeds with the default value.
  Engine::Task<TResponse> Call(Engine::Delegate<Engine::Task<TResponse>()> asyncCall,
                               Engine::CancellationToken token = {}) const {
    return Run(rules, std::move(asyncCall), std::move(token));
  }
  /// For an operation without a result. Result checks see the default value.
  Engine::Task<> Call(Engine::Delegate<Engine::Task<>()> asyncCall, Engine::CancellationToken token = {}) const {
    return Engine::AsTask(Run(rules, std::move(asyncCall), std::move(token)));
  }

private:
  struct Rules {
    std::vector<Engine::Delegate<bool(const Engine::Error&)>> errorChecks;
    std::vector<Engine::Delegate<bool(const TResponse&)>> resultChecks;
    int maxRetryCount = -1;
    Engine::TimeSpan retryDelay;
    BeforeRetryCallback beforeRetry;
    Engine::Action afterAttempt;
  };

  RetryPolicy& HandleIf(Engine::Delegate<bool(const Engine::Error&)> check) {
    rules->errorChecks.push_back(std::move(check));
    return *this;
  }

  template <class R> static Engine::Task<TResponse> AttemptCall(Engine::Delegate<Engine::Task<R>()> asyncCall) {
    if constexpr (std::is_void_v<R>) {
      co_await asyncCall();
      co_return TResponse{};
    } else {
      co_return co_await asyncCall();
    }
  }

  template <class R>
  static Engine::Task<TResponse> Run(std::shared_ptr<const Rules> rules, Engine::Delegate<Engine::Task<R>()> asyncCall,
                                     Engine::CancellationToken token) {
    for (int retries = 0; !token.IsCancelled(); ++retries) {
      const Engine::Task<TResponse> attempt = AttemptCall(asyncCall);
      const Engine::Error error = co_await attempt.Settled();
      rules->afterAttempt();
      if (!error) {
        TResponse result = attempt.Result();
        if (std::ranges::none_of(rules->resultChecks, [&result](const auto& rejects) { return rejects(result); }))
          co_return result;
      } else if (std::ranges::none_of(rules->errorChecks, [&error](const auto& handles) { return handles(error); })) {
        error.Throw();
      }

      if (rules->maxRetryCount >= 0 && retries >= rules->maxRetryCount)
        GiveUp(error, fmt::format("Max retries exceeded for async call {}", retries));
      if (rules->beforeRetry) {
        const RetryOperation next = co_await rules->beforeRetry(retries, error);
        if (next == RetryOperation::DontRetryCallSuccessful)
          break;
        if (next == RetryOperation::DontRetryThrowException)
          GiveUp(error, "Retry denied from callback");
      }
      if (rules->retryDelay > Engine::TimeSpan::Zero())
        co_await Engine::Delay(rules->retryDelay.TotalSeconds());
    }
    co_return TResponse{};
  }

  [[noreturn]] static void GiveUp(const Engine::Error& cause, const std::string& messageWithoutCause) {
    if (cause)
      cause.Throw();
    throw RetryPolicyException(messageWithoutCause);
  }

  std::shared_ptr<Rules> rules = std::make_shared<Rules>();
};

} // namespace Kivo4::Utilities
