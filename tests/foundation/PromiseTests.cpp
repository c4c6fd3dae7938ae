/*
 * Checks how promises settle, how their handlers are called and how they convert to and from
 * tasks. The fixture's handlers write to one list, so the tests can compare the exact order of
 * calls. Handlers run inside the settling call, whereas code that awaits a promise resumes when
 * the driver runs frames.
 */
#include "foundation/async/AsyncOperation.h"
#include "foundation/async/AsyncResult.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Nimbrel::Async;
using namespace testing;

namespace {

class Promises : public Test {
protected:
  // Subscribes in the reverse of the order in which a settling promise calls its handlers, so the
  // list tells settling from late subscription. The last handler captures a copy that shares the
  // promise's state: Completed() is still false while it settles, giving "complete", and true
  // afterwards, giving "late".
  void Watch(const AsyncResult<int>& promise) {
    promise.OnError() += [this](std::string error) { calls.push_back("error " + error); };
    promise.OnSuccessResult() += [this](int result) { calls.push_back(std::to_string(result)); };
    promise.OnSuccess() += [this] { calls.push_back("success"); };
    promise.OnComplete() += [this, promise] { calls.push_back(promise.Completed() ? "late" : "complete"); };
  }

  Testing::Driver driver;
  std::vector<std::string> calls;
};

TEST_F(Promises, SettleOnceAndCallLateHandlersAtOnce) {
  const AsyncResult<int> promise;
  Watch(promise);
  // The first call decides the outcome, and the others are ignored without throwing.
  promise.Complete(1).Complete(2).FailWithError("no").FailWithException(Exception("no"));
  Watch(promise);
  // The first three entries come from settling. The rest come from the second Watch, whose
  // handlers run at once in the order of subscription.
  EXPECT_THAT(std::exchange(calls, {}), ElementsAre("complete", "success", "1", "1", "success", "late"));
  EXPECT_EQ(promise.Task().Result(), 1);

  const AsyncResult<int> failing;
  Watch(failing);
  // A failure may carry a result too: 5 is kept and the later 6 is ignored.
  failing.FailWithError("e", 5).Complete(6);
  Watch(failing);
  EXPECT_THAT(calls, ElementsAre("complete", "error e", "error e", "late"));
  EXPECT_EQ(failing.Result(), 5);
  EXPECT_THAT([&] { failing.Task().Result(); }, ThrowsMessage<InvalidOperationException>("e"));
}

TEST_F(Promises, WaitersResumeFromTheFrameLoop) {
  const AsyncResult<int> promise;
  const Task<> waiter = Then(promise.Task(), [this](int) { calls.push_back("resumed"); });
  const Task<> poller = AsTask(promise.UntilSettled());
  // The exception is also thrown to the caller, but the waiter does not resume within the call; it
  // needs a frame.
  EXPECT_THROW(promise.FailWithException(TimeoutException("slow")), TimeoutException);
  EXPECT_FALSE(waiter.IsDone());
  driver.RunFrames();
  EXPECT_EQ(waiter.GetError(), promise.Exception());
  // UntilSettled waits for an outcome of either kind, so its task succeeds although the promise
  // failed.
  EXPECT_TRUE(poller.Succeeded());
  EXPECT_EQ(promise.Error(), "TimeoutException: slow");
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(Promises, HandlersMayMeddleWhileItSettles) {
  auto promise = std::make_unique<AsyncResult<int>>();
  Task<int> task;
  // The handler fails, watches and destroys the promise while it is settling. The nested failure
  // is ignored, and the handlers just added still run, so settling must not depend on the object
  // that was destroyed.
  promise->OnComplete() += [&] {
    promise->FailWithError("nested");
    Watch(*promise);
    task = promise->Task();
    promise.reset();
  };
  promise->Complete(7);
  EXPECT_THAT(calls, ElementsAre("complete", "success", "7"));
  EXPECT_EQ(driver.Await(task), 7);
}

TEST_F(Promises, AThrowingHandlerLeavesItSettled) {
  const AsyncOperation operation([] { throw Exception("handler"); }, [this] { calls.push_back("skipped"); }, {});
  // The first callback throws, so the success callback after it is skipped, but the operation
  // already counts as completed.
  EXPECT_THROW(operation.Complete(), Exception);
  EXPECT_TRUE(operation.FailWithError("late").Completed());
  operation.OnSuccess() += [this] { calls.push_back("success"); };
  EXPECT_THAT(calls, ElementsAre("success"));
}

TEST_F(Promises, CancelEndsTheTaskButDoesNotSettle) {
  const AsyncResult<int> promise;
  const Task<int> task = promise;
  Watch(promise);
  promise.Cancel();
  EXPECT_TRUE(promise.Canceled() && promise.KeepWaiting());
  // Cancelling ended only the task; the promise can still complete and call its handlers.
  promise.Complete(3);
  EXPECT_THAT(calls, Contains("3"));
  EXPECT_THROW(driver.Await(task), OperationCancelledException);
  EXPECT_THROW(promise.Task().Result(), OperationCancelledException);
}

TEST_F(Promises, MirrorATask) {
  EXPECT_EQ(AsAsyncResult(TaskFromResult(4)).Result(), 4);
  // After the suspension, text is read from the lambda object and not from the coroutine's frame,
  // so FromTask has to keep the lambda until the task ends.
  const auto failing = AsyncResult<int>::FromTask([text = std::string("lost")]() -> Task<int> {
    co_await NextFrame();
    throw IOException(text);
  });
  driver.RunFrames(2);
  EXPECT_TRUE(failing.HadError() && failing.Exception().As<IOException>());
  EXPECT_EQ(driver.TakeErrors("lost"), 1);
}

TEST_F(Promises, FireAndForgetLogsOnceAfterTheCall) {
  const CompletionSource<int> later;
  FireAndForget(FailedTask(Exception("early fault")));
  FireAndForget(later.GetTask());
  // The task had failed before it was passed on, yet nothing is logged within the call itself.
  EXPECT_EQ(driver.CountLogged("early fault"), 0);
  later.SetCancelled();
  driver.RunFrames(2);
  EXPECT_EQ(driver.TakeErrors("early fault"), 1);
  EXPECT_EQ(driver.TakeErrors("cancelled"), 1);
}

TEST_F(Promises, ThenChainsOntoAFinishedTaskAtOnce) {
  // No frame is run here: the continuation is called at once, and the task it returns is unwrapped
  // to 8.
  const Task<int> doubled = Then(TaskFromResult(4), [](int value) { return TaskFromResult(value * 2); });
  EXPECT_EQ(doubled.Result(), 8);
  const Task<int> cancelled = Then(CompletedTask(), [] { return FailedTask<int>(OperationCancelledException()); });
  EXPECT_THROW(cancelled.Result(), OperationCancelledException);
}

} // namespace
