/*
 * Delays a callback by wrapping it in a routine that the given component runs. Time, end-of-frame
 * and frame-count delays share CallbackAfter with different waits, while the conditional delay
 * polls once a frame in its own loop.
 */
#include "foundation/async/CoroutineExtensions.h"

using namespace Engine;

namespace Nimbrel::Async {
namespace {

Routine CallbackAfter(FrameWait wait, Action callback) {
  co_await wait;
  callback();
}

Routine WaitForConditionOrTime(Delegate<bool()> condition, float maxDuration, bool useRealtime, Action callback) {
  // The condition is tested before each wait, so one that already holds costs no frame. With a
  // limit of 1 and frames of 0.5 it is tested at 0 and 0.5, and at 1 the callback runs without
  // another test.
  for (float elapsed = 0; elapsed < maxDuration; elapsed += useRealtime ? Time::RealDelta() : Time::Delta()) {
    if (!condition)
      throw NullReferenceException("There is no condition to wait for.");
    if (condition())
      break;
    co_await NextFrame();
  }
  callback();
}

} // namespace

RoutineHandle WaitToExecute(Component& behaviour, float duration, Action callback, bool useRealtime) {
  if (duration > 0)
    return behaviour.StartRoutine(
        CallbackAfter(useRealtime ? RealDelay(duration) : Delay(duration), std::move(callback)));
  callback();
  return {};
}

RoutineHandle ExecuteAtEndOfFrame(Component& behaviour, Action callback) {
  return behaviour.StartRoutine(CallbackAfter(EndOfFrame(), std::move(callback)));
}

RoutineHandle ExecuteAfterFrames(Component& behaviour, int frames, Action callback) {
  // For 2 frames the checks compare 0, 1 and 2 with 2, so the third one passes; for 0 the first
  // does.
  const auto enough = [frames, passed = 0]() mutable { return passed++ >= frames; };
  return behaviour.StartRoutine(CallbackAfter(WaitUntil(enough), std::move(callback)));
}

RoutineHandle ExecuteOnConditionOrAfterTime(Component& behaviour, Delegate<bool()> condition, float maxDuration,
                                            Action callback, bool useRealtime) {
  return behaviour.StartRoutine(
      WaitForConditionOrTime(std::move(condition), maxDuration, useRealtime, std::move(callback)));
}

} // namespace Nimbrel::Async
