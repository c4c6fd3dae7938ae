/*
 * Counts time down frame by frame while both the component and the countdown run, and raises an
 * event when none is left. Starting, pausing and resetting share two fields, the time left and the
 * running flag, so a pause keeps the time and a later start goes on with it.
 */
#include "minigames/components/logic/Timer.h"

#include "engine/base/Random.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(Timer, type) {
  type.Base<MinigameComponent>()
      .Field("onCountdownEnd", &Timer::onCountdownEnd)
      .Field("minTimer", &Timer::minTimer)
      .Field("maxTimer", &Timer::maxTimer)
      .Field("loop", &Timer::loop)
      .Method("StartCountdownTimer", &Timer::StartCountdownTimer)
      .Method("PauseCountdownTimer", &Timer::PauseCountdownTimer)
      .Method("StopCountdownTimer", &Timer::StopCountdownTimer)
      .Method("ResetCountdownTimer", &Timer::ResetCountdownTimer);
}

void Timer::StartCountdownTimer() {
  // A new time is drawn only when none is left: paused at 2.5 seconds, it goes on from 2.5.
  if (!std::exchange(timerRunning, true) && currentTimer <= 0)
    currentTimer = minTimer == maxTimer ? minTimer : Random::Range(minTimer, maxTimer);
}

void Timer::StopCountdownTimer() {
  if (std::exchange(timerRunning, false))
    currentTimer = 0;
}

void Timer::OnUpdate() {
  if (!componentRunning || !timerRunning)
    return;
  // The frame that uses up the time still returns here. With 0.01 left and a frame of 0.016 the
  // time becomes -0.006, and the event comes in the next update.
  if (currentTimer > 0) {
    currentTimer -= Time::Delta();
    return;
  }
  onCountdownEnd();
  StopCountdownTimer();
  if (loop) {
    ResetCountdownTimer();
    StartCountdownTimer();
  }
}

} // namespace Kivo4
