#pragma once

#include "minigames/components/MinigameComponent.h"

namespace Kivo4 {

/// Counts down a time drawn between two bounds.
class Timer : public MinigameComponent {
public:
  /// Resumes a countdown that was paused.
  void StartCountdownTimer();
  void PauseCountdownTimer() { timerRunning = false; }
  void StopCountdownTimer();
  /// A running countdown then ends in the next frame.
  void ResetCountdownTimer() { currentTimer = 0; }

private:
  void OnUpdate() override;

  Engine::WiredEvent<> onCountdownEnd;
  float minTimer = 0, maxTimer = 0;
  bool loop = false;

  float currentTimer = 0;
  bool timerRunning = false;

  ENGINE_TYPE(Timer);
};

} // namespace Kivo4
