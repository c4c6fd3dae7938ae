#pragma once

#include "engine/content/Asset.h"
#include "engine/reflect/Enum.h"
#include "ui/localisation/LocID.h"

namespace Kivo4 {

ENGINE_DEFINE_ENUM(EMinigameOutcome, Lose, Win);
ENGINE_DEFINE_ENUM(EMainMinigameComponent, Tilt, Swipe, Tap, Drag, OutlastTime, Draw, Shake, Any);

/// Describes one minigame. Its id is also its key, its scene's name and the stem of its three texts' ids.
class MinigameData : public Engine::Asset {
public:
  using LocID = Nimbrel::Localisation::LocID;

  void SetId(std::string minigameId) { id = std::move(minigameId); }

  /// Each is `Missing` when the string table has no such text; the fallbacks are shown then.
  LocID TitleLocID() const { return TextId("_T"); }
  LocID ActionLocID() const { return TextId("_A"); }
  LocID DescriptionLocID() const { return TextId("_D"); }
  const std::string& FallbackTitle() const { return fallbackTitle; }
  const std::string& FallbackAction() const { return fallbackAction; }
  const std::string& FallbackDescription() const { return fallbackDescription; }

  /// Won by being quick, as opposed to by lasting.
  bool IsRaceAgainstTheClock() const { return useTimer && timerExpiredOutcome == EMinigameOutcome::Lose; }

  std::string id;
  /// It is played by tilting or shaking, which the player can switch off.
  bool requiresGyroscope = false;
  bool useTimer = false;
  bool scaleTimerWithDifficulty = false;
  EMinigameOutcome timerExpiredOutcome = EMinigameOutcome::Lose;
  /// In seconds: the first when the timer is not scaled.
  float minigameTimer = 0;
  float defaultDifficultyTimer = 0;
  float cappedDifficultyTimer = 0;
  int difficultySteps = 0;
  bool isSurviveTheTimeMode = false;
  EMainMinigameComponent mainMinigameComponent = EMainMinigameComponent::Tilt;
  std::string musicId;

private:
  LocID TextId(std::string_view suffix) const;

  std::string fallbackTitle;
  std::string fallbackDescription;
  std::string fallbackAction;

  ENGINE_TYPE(MinigameData);
};

} // namespace Kivo4
