/*
 * Keeps one shared state that `BeginFrame` advances, so the frame's times stay fixed between its
 * calls, while `SinceStart` reads the clock anew.
 */
#include "engine/tasks/Time.h"

#include "engine/base/Clock.h"

#include <algorithm>

namespace Engine::Time {
namespace {

/// After a stall the game goes on from where it was, instead of leaping ahead.
constexpr double LongestFrame = 1.0 / 3;

struct {
  double startedAt = 0;
  double now = 0;
  double realNow = 0;
  float delta = 0;
  float realDelta = 0;
  float scale = 1;
  std::int64_t frames = 0;
} state;

} // namespace

float Delta() {
  return state.delta;
}
float RealDelta() {
  return state.realDelta;
}
double Now() {
  return state.now;
}
double RealNow() {
  return state.realNow;
}
double SinceStart() {
  return Clock::Current().Seconds() - state.startedAt;
}
std::int64_t FrameCount() {
  return state.frames;
}
float Scale() {
  return state.scale;
}
void SetScale(float scale) {
  state.scale = std::max(scale, 0.0f);
}

void Reset() {
  // Members not named here return to their defaults: the scale to 1, the frame count to 0.
  state = {.startedAt = Clock::Current().Seconds()};
}

void BeginFrame() {
  const double realNow = SinceStart();
  const double passed = realNow - state.realNow;
  // A stall of 2 s at scale 0.5 adds 1/3 * 0.5, about 0.167 s, to game time, while `realDelta`
  // becomes the full 2 s.
  const double scaled = std::min(passed, LongestFrame) * state.scale;
  state.realNow = realNow;
  state.realDelta = static_cast<float>(passed);
  state.now += scaled;
  state.delta = static_cast<float>(scaled);
  ++state.frames;
}

} // namespace Engine::Time
