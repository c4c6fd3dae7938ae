/*
 * Checks when tasks and routines resume, how they fail or are cancelled, and that they are freed.
 * Small coroutines add numbers to a shared list after each wait, so the list shows who ran and in
 * what order. The driver moves the frames on, and its count of logged errors shows which failures
 * nobody looked at.
 */
#include "engine/tasks/Routine.h"
#include "engine/tasks/Scheduler.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using testing::ElementsAre;

using Notes = std::shared_ptr<std::vector<int>>;

// All parameters are taken by value, because the coroutine lives on after the call that made it; a
// reference to a temporary would dangle after the first wait.
template <class Wait> Task<> NoteAfter(Wait wait, Notes notes, int note) {
  co_await wait;
  notes->push_back(note);
}

Task<int> FailAfter(double seconds) {
  co_await Delay(seconds);
  throw InvalidOperationException("went wrong");
}

class TaskTest : public testing::Test {
protected:
  Testing::Driver driver;
  Notes notes = std::make_shared<std::vector<int>>();
};

TEST_F(TaskTest, WaitersResumeInOrderInsideWhatEndsTheTask) {
  const CompletionSource<int> source;
  NoteAfter(source.GetTask(), notes, 1).Detach();
  NoteAfter(source.GetTask(), notes, 2).Detach();
  EXPECT_THAT(*notes, ElementsAre());

  // Both waiters run inside this call, in the order they began to wait; no frame passes before the
  // check.
  EXPECT_TRUE(source.SetResult(7));
  // The first result stands, and the second is turned down with false instead of an exception.
  EXPECT_FALSE(source.SetResult(8));
  // The task has already ended, so this one goes on at once without suspending.
  NoteAfter(source.GetTask(), notes, 3).Detach();
  EXPECT_THAT(*notes, ElementsAre(1, 2, 3));
  EXPECT_EQ(source.GetTask().Result(), 7);
}

TEST_F(TaskTest, OnlyGameTimeDelaysStandStillWithTheTimeScale) {
  Time::SetScale(0);
  NoteAfter(Delay(0.1), notes, 1).Detach();
  NoteAfter(RealDelay(0.1), notes, 2).Detach();
  NoteAfter(EndOfFrame(), notes, 3).Detach();
  NoteAfter(Delay(0.001f), notes, 4).Detach();
  NoteAfter(NextFrame(), notes, 5).Detach();

  driver.RunFrames(5);
  // Within the frame, 4 and 5 keep the order of their requests, and the end of the frame comes
  // last although it was asked for earlier. Real time has not yet reached 0.1 seconds after five
  // frames, but does in the sixth.
  EXPECT_THAT(*notes, ElementsAre(4, 5, 3));
  driver.RunFrames(1);
  EXPECT_THAT(*notes, ElementsAre(4, 5, 3, 2));
  Time::SetScale(2);
  // At double speed, three frames cover the game time that six cover in real time, and the first
  // delay ends at last.
  driver.RunFrames(3);
  EXPECT_THAT(*notes, ElementsAre(4, 5, 3, 2, 1));
}

TEST_F(TaskTest, AFailureIsLoggedOnceAndOnlyIfNobodyLooks) {
  // WhenAll waits for every task even after one has failed: the failure comes at 0.1 seconds, yet
  // the note of 0.5 is there when the await throws.
  const Task<> all = WhenAll(FailAfter(0.1), NoteAfter(Delay(0.5), notes, 1));
  EXPECT_THROW(driver.Await(all), InvalidOperationException);
  EXPECT_THAT(*notes, ElementsAre(1));
  EXPECT_EQ(driver.TakeErrors("went wrong"), 0);

  // The result is the position of the first to end, here the second task. The loser fails later
  // with nobody looking, and so does the detached one below, which makes two logged errors.
  EXPECT_EQ(driver.Await(WhenAny(FailAfter(0.5), AsTask(Delay(0.1)))), 1);
  FailAfter(0.1).Detach();
  driver.RunFor(1);
  EXPECT_EQ(driver.TakeErrors("went wrong"), 2);
}

TEST_F(TaskTest, CancellingEndsTheWaitAndIsNoFailure) {
  const CancellationSource source;
  const Task<> inner = NoteAfter(Delay(1), notes, 1);
  // This cancels only the waiting. The inner task runs on and leaves its 1, whereas the token
  // given to the delay itself keeps the 2 from ever being noted.
  const Task<> wrapped = WithCancellation(inner, source.Token());
  const Task<> delayed = NoteAfter(Delay(1, source.Token()), notes, 2);
  source.Cancel();
  driver.RunFor(2);

  EXPECT_TRUE(wrapped.IsCancelled());
  EXPECT_TRUE(delayed.IsCancelled());
  EXPECT_THAT(*notes, ElementsAre(1));
}

Routine Inner(Notes notes, bool fails) {
  notes->push_back(1);
  co_await Delay(0.1);
  if (fails)
    throw InvalidOperationException("went wrong");
  notes->push_back(2);
}

Routine Outer(Notes notes, bool fails) {
  // Awaiting the routine directly ties the two together: a failure inside skips the 3 and becomes
  // the failure of the outer one.
  co_await Inner(notes, fails);
  notes->push_back(3);
}

TEST_F(TaskTest, ANestedRoutineEndsFailsAndStopsWithItsCaller) {
  driver.Await(RoutineHandle::Start(Outer(notes, false)).Completion());
  EXPECT_THAT(std::exchange(*notes, {}), ElementsAre(1, 2, 3));

  EXPECT_THROW(driver.Await(RoutineHandle::Start(Outer(notes, true)).Completion()), InvalidOperationException);
  RoutineHandle::Start(Outer(notes, true));
  // Start runs the body up to its first wait, so even a routine stopped at once has left its 1.
  RoutineHandle::Start(Outer(notes, false)).Stop();
  driver.RunFor(1);
  EXPECT_THAT(*notes, ElementsAre(1, 1, 1));
  // Of the three, only the one neither awaited nor stopped is logged.
  EXPECT_EQ(driver.TakeErrors("went wrong"), 1);
}

TEST_F(TaskTest, WhatNeverEndsIsFreedWithTheApplication) {
  const std::size_t before = Scheduler::LiveCoroutines();
  // Nobody can complete this source any more, so both tasks wait without end and hold copies of
  // the notes.
  NoteAfter(NoteAfter(CompletionSource<>().GetTask(), notes, 1), notes, 2).Detach();
  RoutineHandle::Start(Outer(notes, false));
  driver.Restart();

  // Only the fixture's own pointer is left, so the frames and the copies in them are gone. The
  // single 1 in the list came from the routine.
  EXPECT_EQ(notes.use_count(), 1);
  EXPECT_THAT(*notes, ElementsAre(1));
  EXPECT_EQ(Scheduler::LiveCoroutines(), before);
}

TEST(ErrorTest, FindsACauseInsideAggregates) {
  const Error error = AggregateException({FormatException("a"), Exception("b", TimeoutException("c"))});
  EXPECT_EQ(error.TypeName(), "AggregateException");
  // As looks at the outermost exception alone. Find goes on through the aggregate's list and from
  // there to the cause of "b".
  EXPECT_EQ(error.As<TimeoutException>(), nullptr);
  EXPECT_STREQ(error.Find<TimeoutException>()->what(), "c");
}

} // namespace
