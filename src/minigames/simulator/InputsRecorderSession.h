#pragma once

#include "engine/base/DateTime.h"
#include "engine/input/Input.h"
#include "minigames/records/MinigameData.h"

namespace Kivo4 {

struct InputRecord {
  /// From 1, in frames of play.
  int FrameCount = 0;
  Engine::Touch Touch;
  Engine::Vec3 GyroAcceleration{0};

  ENGINE_RECORD(FrameCount, Touch, GyroAcceleration);
};

/// One recorded round, as its file holds it.
struct InputsRecorderSession {
  std::vector<InputRecord> Records;
  double DurationInSeconds = 0;
  std::string FileName;
  int Difficulty = 0;
  Engine::DateTime SessionStartTime;
  EMinigameOutcome MinigameOutcome = EMinigameOutcome::Lose;

  ENGINE_RECORD(Records, DurationInSeconds, FileName, Difficulty, SessionStartTime,
                (MinigameOutcome, "MinigameOutcome", Engine::AsNumber));
};

} // namespace Kivo4
