#pragma once

#include "minigames/components/MinigameComponent.h"

namespace Kivo4 {

ENGINE_DEFINE_ENUM(EDifficultySplitterRunMode, AtMinigameIntroState, Manually);

/// Raises the event of the first band that the session's difficulty level lies in, bounds included.
class DifficultySplitter : public MinigameComponent {
public:
  void RunDifficultyEvents();

private:
  void OnStart() override;
  void OnStateChanged(const Events::MinigameStateChangedEvent& change);

  Engine::WiredEvent<> lowDifficultyEvent, midDifficultyEvent, highDifficultyEvent;
  int lowDifficultyMin = 0, lowDifficultyMax = 0, midDifficultyMin = 0, midDifficultyMax = 0, highDifficultyMin = 0;
  EDifficultySplitterRunMode difficultySplitterRunMode = EDifficultySplitterRunMode::AtMinigameIntroState;

  ENGINE_TYPE(DifficultySplitter);
};

} // namespace Kivo4
