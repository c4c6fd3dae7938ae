/*
 * Checks coroutines that are registered under a key and helpers that run a callback after a delay,
 * a condition or a number of frames. The routines append words to a string while the driver
 * advances the frames, so the string shows which of them ran and when.
 */
#include "engine/scene/Transform.h"
#include "foundation/async/CoroutineExtensions.h"
#include "foundation/async/CoroutineRunner.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Nimbrel::Async;
using Runner = CoroutineRunner;

namespace {

// With zero frames the action runs without suspending. The action is taken by value, so it lives
// in the coroutine's frame for as long as the routine does.
Routine After(int frames, Action action) {
  for (; frames > 0; --frames)
    co_await NextFrame();
  action();
}

TEST(CoroutineRunner, AKeyHasOneRoutine) {
  Testing::Driver driver;
  std::string ran;
  Runner::StartRegisteredCoroutine(&ran, After(2, [&] { ran += "a"; }));
  Runner::StartRegisteredCoroutine(&ran, After(2, [&] { ran += "b"; }));
  // The second start replaced the first routine; with true as the last argument, the start is
  // refused instead and b keeps the key.
  EXPECT_THROW(Runner::StartRegisteredCoroutine(&ran, After(0, [&] { ran += "c"; }), true),
               OperationCancelledException);
  driver.RunFrames(3);
  EXPECT_EQ(ran, "b");
  EXPECT_FALSE(Runner::HasRegisteredCoroutine(&ran));
}

TEST(CoroutineRunner, OnlyARoutineThatEndsByItselfLeavesTheRegistry) {
  Testing::Driver driver;
  const std::string quick = "quick", stopped = "stopped", thrown = "thrown", chained = "chained";
  Runner::StartRegisteredCoroutine(quick, After(0, {}));
  Runner::StopCoroutine(Runner::StartRegisteredCoroutine(stopped, After(1, {})));
  Runner::StartRegisteredCoroutine(thrown, After(1, [] { throw Exception("routine fault"); }));
  // The routine registers a successor under its own key just before it ends, and its end must not
  // remove that successor.
  Runner::StartRegisteredCoroutine(chained, After(1, [&] { Runner::StartRegisteredCoroutine(chained, After(9, {})); }));
  EXPECT_FALSE(Runner::HasRegisteredCoroutine(quick));
  driver.RunFrames(3);
  EXPECT_EQ(driver.TakeErrors("routine fault"), 1);
  // The loop goes over copies of the strings, so keys are matched by value.
  for (const auto& key : {stopped, thrown, chained})
    EXPECT_TRUE(Runner::StopRegisteredCoroutine(key)) << key;
}

TEST(CoroutineExtensions, CallBackAtTheirTimes) {
  Testing::Driver driver;
  Component& host = GameObject::Create("Host")->GetTransform();
  // Scaled time stands still, so the callback for "scaled" does not come due.
  Time::SetScale(0);
  std::string ran;
  EXPECT_FALSE(WaitToExecute(host, 0, [&] { ran += "now "; }));
  WaitToExecute(host, 0.5f, [&] { ran += "scaled "; });
  WaitToExecute(host, 0.5f, [&] { ran += "real "; }, true);
  ExecuteOnConditionOrAfterTime(host, [] { return false; }, 0.25f, [&] { ran += "limit "; }, true);
  // The condition already holds, so the callback does not wait for the limit of nine seconds.
  ExecuteOnConditionOrAfterTime(host, [] { return true; }, 9, [&] { ran += "holds "; });
  ExecuteAfterFrames(host, 3, [&] { ran += "third "; });
  ExecuteAtEndOfFrame(host, [&] { ran += "end "; });
  driver.RunFrames(2);
  EXPECT_EQ(ran, "now holds end ");
  driver.RunFrames();
  EXPECT_THAT(ran, testing::EndsWith("third "));
  driver.RunFor(1);
  // The limit of 0.25 seconds passes before the real delay of 0.5, hence their order.
  EXPECT_EQ(ran, "now holds end third limit real ");
}

} // namespace
