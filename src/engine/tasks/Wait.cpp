/*
 * A wait notes its starting frame and due time when its coroutine suspends, then stays on one of
 * the scheduler's two lists until `IsOver` agrees. `await_resume` then turns a cancelled token or
 * a failed condition into an exception inside the waiting coroutine. The free functions choose the
 * kind of wait and its amount.
 */
#include "engine/tasks/Wait.h"

#include "engine/tasks/Scheduler.h"

namespace Engine {
namespace {

/// Sums of frame times miss a round number by a hair, which must not cost a frame.
constexpr double Tolerance = 1e-6;

FrameWait TimedWait(FrameWait::Until clock, double seconds, CancellationToken token) {
  return seconds <= 0.001 + Tolerance ? NextFrame(std::move(token)) : FrameWait(clock, seconds, std::move(token));
}

Task<> CallNextFrame(Action callback) {
  // The callback is a parameter taken by value, so it lives in the coroutine's frame across this
  // wait.
  co_await NextFrame();
  callback();
}

} // namespace

FrameWait::FrameWait(Until until, double amount, CancellationToken token, Delegate<bool()> condition)
    : until(until), amount(amount), token(std::move(token)), condition(std::move(condition)) {}

bool FrameWait::await_ready() {
  // A token that is cancelled already skips the suspension, and `await_resume` throws at once.
  return token.IsCancelled() || (until == Until::Frames && amount <= 0) ||
         (until == Until::Condition && (!condition || condition()));
}

void FrameWait::Begin(CoroutineFrame& frame) {
  beganInFrame = Time::FrameCount();
  // Real time counts from this very moment, game time from the frame's beginning. Five steps of
  // 0.02 may sum to slightly under 0.1; the tolerance still lets a `Delay(0.1)` end there and not
  // one frame later.
  due = amount - Tolerance + (until == Until::RealTime ? Time::SinceStart() : Time::Now());
  Suspend(frame, until == Until::FrameEnd ? Scheduler::FrameEndWaits() : Scheduler::FrameWaits());
}

bool FrameWait::IsOver() {
  // Has to precede the same-frame check, or a wait for the frame's end could not end in the frame
  // it began in.
  if (until == Until::FrameEnd)
    return true;
  if (Time::FrameCount() == beganInFrame)
    return false;
  if (token.IsCancelled())
    return true;
  switch (until) {
  case Until::GameTime: return Time::Now() >= due;
  case Until::RealTime: return Time::RealNow() >= due;
  case Until::Condition: try { return !condition || condition();
    } catch (...) {
      // Kept for `await_resume`, since throwing from here would break off the scheduler's pass
      // over the other waits.
      conditionError = Error::Current();
      return true;
    }
  // Three frames begun in frame 10 are over in frame 13.
  default: return static_cast<double>(Time::FrameCount() - beganInFrame) >= amount;
  }
}

void FrameWait::await_resume() const {
  token.ThrowIfCancelled();
  if (conditionError)
    conditionError.Throw();
  if (until == Until::Condition && !condition)
    throw OperationCancelledException();
}

FrameWait NextFrame(CancellationToken token) {
  return WaitFrames(1, std::move(token));
}

FrameWait WaitFrames(int frames, CancellationToken token) {
  return {FrameWait::Until::Frames, static_cast<double>(frames), std::move(token)};
}

FrameWait EndOfFrame(CancellationToken token) {
  return {FrameWait::Until::FrameEnd, 0, std::move(token)};
}

FrameWait Delay(double seconds, CancellationToken token) {
  return TimedWait(FrameWait::Until::GameTime, seconds, std::move(token));
}

FrameWait RealDelay(double seconds, CancellationToken token) {
  return TimedWait(FrameWait::Until::RealTime, seconds, std::move(token));
}

FrameWait WaitUntil(Delegate<bool()> condition, CancellationToken token) {
  return {FrameWait::Until::Condition, 0, std::move(token), std::move(condition)};
}

void Post(Action callback) {
  CallNextFrame(std::move(callback)).Detach();
}

} // namespace Engine
