/*
 * Checks a policy that decides whether a failed attempt is repeated, and a lock that lets
 * asynchronous callers through one at a time. The policy's rules are tried from a table, with
 * attempts that finish at once, and then once more with real pauses and a cancellation. The lock
 * test holds back each caller's work with a completion source, so the test decides when the lock
 * changes hands.
 */
#include "core/async/MainThreadLock.h"
#include "core/async/RetryPolicy.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Kivo4::Utilities;
using Kivo4::Core::MainThreadLock;

TEST(RetryPolicy, DecidesByItsRules) {
  using Policy = RetryPolicy<int>;
  const auto answers = [](RetryOperation operation) {
    return [operation](int, Error) { return TaskFromResult(operation); };
  };
  const auto isOdd = [](const int& result) { return result % 2 == 1; };
  const Error io = IOException("disk");
  // Has "disk" directly inside the aggregate and "no data here" one level further down.
  const Error nested = AggregateException({io, Exception("outer", Exception("no data here"))});
  // Handle matches the error itself, not one wrapped inside it. The pattern search reaches into an
  // aggregate, but not when the aggregate is itself wrapped. For results, 1 is odd and retried
  // while 2 is accepted. When the callback ends the call as successful, the outcome is 0, the
  // default value, and not the 1 that the attempt gave.
  const struct {
    Policy policy;
    /// The first two attempts fail with this, if there is one. Any other gives its own number.
    Error error;
    int attempts;
    std::string outcome;
  } cases[] = {
      {Policy(), io, 1, "disk"},
      {Policy().Handle<Exception>(), io, 3, "3"},
      {Policy().Handle<IOException>(), Exception("wrapped", io), 1, "wrapped"},
      {Policy().HandleAllExceptions().WithMaxRetryCount(1), io, 2, "disk"},
      {Policy().RetryOnErrorRegexMatch("no data"), nested, 3, "3"},
      {Policy().RetryOnErrorRegexMatch("no data"), Exception("top", nested), 1, "top"},
      {Policy().RetryOnResult(isOdd), {}, 2, "2"},
      {Policy().RetryOnResult(isOdd).WithMaxRetryCount(0), {}, 1, "Max retries exceeded for async call 0"},
      {Policy().RetryOnResult(isOdd).BeforeRetry(answers(RetryOperation::DontRetryCallSuccessful)), {}, 1, "0"},
      {Policy().RetryOnResult(isOdd).BeforeRetry(answers(RetryOperation::DontRetryThrowException)),
       {},
       1,
       "Retry denied from callback"},
  };

  const Testing::Driver driver;
  for (const auto& [rules, error, attempts, outcome] : cases) {
    int made = 0, ended = 0;
    // The table is const, so each row's policy is copied before the counting callback is added.
    // That callback must run after failed attempts as well as successful ones.
    const Task<int> call = Policy(rules).AfterAttempt([&] { ++ended; }).Call([&] {
      if (++made <= 2 && error)
        error.Throw();
      return TaskFromResult(made);
    });
    EXPECT_EQ(call.GetError() ? call.GetError().Message() : std::to_string(call.Result()), outcome);
    EXPECT_EQ(made, attempts) << outcome;
    EXPECT_EQ(ended, attempts) << outcome;
  }
}

TEST(RetryPolicy, OutlivesItsBuilderAndEndsQuietlyWhenCancelledDuringAPause) {
  Testing::Driver driver;
  const CancellationSource cancellation;
  int attempts = 0;
  // The policy is a temporary that is gone after this statement while the call goes on, so the
  // call must keep the rules itself.
  const Task<> call = RetryPolicy<int>()
                          .HandleAllExceptions()
                          .WithRetryDelay(TimeSpan::FromSeconds(1))
                          .Call([&] { return ++attempts, FailedTask(IOException("disk")); }, cancellation.Token());
  // Attempts fall at 0 and 1 seconds, and the cancellation at 1.5 comes in the middle of a pause.
  // It does not cut the pause short, so the call is still open at 1.8; it then ends without an
  // error or a third attempt.
  driver.RunFor(1.5);
  cancellation.Cancel();
  driver.RunFor(0.3);
  EXPECT_FALSE(call.IsDone());
  driver.Await(call);
  EXPECT_EQ(attempts, 2);
}

Task<> Hold(Ref<MainThreadLock> lock, std::string reason, Task<> work) {
  // Held until the coroutine ends, also when the awaited work throws. The parameters are taken by
  // value so that they live as long as the coroutine does.
  const auto held = co_await lock->Lock(reason);
  co_await work;
}

TEST(MainThreadLock, LetsOneThroughAtATimeAndReportsALongWaitOnce) {
  Testing::Driver driver;
  MainThreadLock lock;
  const CompletionSource<> saving, calling;
  const Task<> save = Hold(&lock, "save", saving.GetTask());
  const Task<> call = Hold(&lock, "call", calling.GetTask());
  const Task<> last = Hold(&lock, "last", CompletedTask());

  MainThreadLock::SetPauseErrorLogging(true);
  // Long enough to be reported, but nothing is logged while logging is paused. Once it resumes,
  // one report names the first waiter and the holder, and further frames do not repeat it.
  driver.RunFor(16);
  EXPECT_EQ(driver.TakeErrors("Long wait"), 0);
  MainThreadLock::SetPauseErrorLogging(false);
  driver.RunFrames(3);
  EXPECT_EQ(driver.TakeErrors("Long wait for main thread lock, trying to: call, waiting: save"), 1);

  MainThreadLock::SetPauseErrorLogging(true);
  // A holder that fails must still pass the lock on, here to "call", the next in line, with "last"
  // left waiting.
  saving.SetError(IOException("disk"));
  EXPECT_TRUE(save.GetError());
  driver.RunFrames(3);
  EXPECT_EQ(lock.CurrentLockReason(), "call");
  EXPECT_FALSE(last.IsDone());
  calling.SetResult();
  driver.Await(last);
  EXPECT_FALSE(lock.LockActive());
}

} // namespace
