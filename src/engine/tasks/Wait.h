#pragma once

#include "engine/tasks/Task.h"
#include "engine/tasks/Time.h"

namespace Engine {

/// A wait that the frame loop ends, for tasks and routines alike. Waits that end in one frame resume in the order they
/// began, after `OnUpdate`. A cancelled one throws at that point.
class [[nodiscard]] FrameWait : public Waiter {
public:
  enum class Until { Frames, GameTime, RealTime, Condition, FrameEnd };

  FrameWait(Until until, double amount, CancellationToken token, Delegate<bool()> condition = {});

  bool await_ready();
  template <class Promise> void await_suspend(std::coroutine_handle<Promise> waiting) { Begin(waiting.promise()); }
  void await_resume() const;

  /// For the scheduler.
  bool IsOver();

private:
  void Begin(CoroutineFrame& frame);

  Until until;
  double amount;
  double due = 0;
  std::int64_t beganInFrame = 0;
  CancellationToken token;
  Delegate<bool()> condition;
  Error conditionError;
};

/// Never resumes in the frame it began in.
FrameWait NextFrame(CancellationToken token = {});
FrameWait WaitFrames(int frames, CancellationToken token = {});
/// After drawing: in this frame, or in the next if this one's turn has come already.
FrameWait EndOfFrame(CancellationToken token = {});

/// In game time, and until the next frame at least. A millisecond or less is one frame at any time scale.
FrameWait Delay(double seconds, CancellationToken token = {});
FrameWait RealDelay(double seconds, CancellationToken token = {});

/// Asks at once, then every frame. A condition whose receiver has died cancels the wait.
FrameWait WaitUntil(Delegate<bool()> condition, CancellationToken token = {});

/// Calls back on the next frame, unless the callback's receiver has died.
void Post(Action callback);

} // namespace Engine
