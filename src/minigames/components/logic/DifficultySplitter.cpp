/*
 * Picks one of three events by the session's difficulty level. In AtMinigameIntroState mode,
 * OnStart subscribes to state changes and OnStateChanged runs the choice whenever Intro is
 * entered. In Manually mode nothing here triggers it, and RunDifficultyEvents has to be called
 * from elsewhere. The choice itself doesn't check the running state.
 */
#include "minigames/components/logic/DifficultySplitter.h"

#include "engine/reflect/Register.h"
#include "events/EventManager.h"
#include "events/MinigameEvents.h"
#include "minigames/round/FSM_Minigame.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(DifficultySplitter, type) {
  type.Base<MinigameComponent>()
      .Field("lowDifficultyEvent", &DifficultySplitter::lowDifficultyEvent)
      .Field("midDifficultyEvent", &DifficultySplitter::midDifficultyEvent)
      .Field("highDifficultyEvent", &DifficultySplitter::highDifficultyEvent)
      .Field("lowDifficultyMin", &DifficultySplitter::lowDifficultyMin)
      .Field("lowDifficultyMax", &DifficultySplitter::lowDifficultyMax)
      .Field("midDifficultyMin", &DifficultySplitter::midDifficultyMin)
      .Field("midDifficultyMax", &DifficultySplitter::midDifficultyMax)
      .Field("highDifficultyMin", &DifficultySplitter::highDifficultyMin)
      .Field("difficultySplitterRunMode", &DifficultySplitter::difficultySplitterRunMode)
      .Method("RunDifficultyEvents", &DifficultySplitter::RunDifficultyEvents);
}

void DifficultySplitter::OnStart() {
  if (difficultySplitterRunMode == EDifficultySplitterRunMode::AtMinigameIntroState)
    Nimbrel::Events::EventManager::Listen<Events::MinigameStateChangedEvent>(
        {this, &DifficultySplitter::OnStateChanged});
  SetRunningState(true);
}

void DifficultySplitter::OnStateChanged(const Events::MinigameStateChangedEvent& change) {
  if (change.EnteredState == RoundState::Intro)
    RunDifficultyEvents();
}

void DifficultySplitter::RunDifficultyEvents() {
  const int level = DifficultyLevel();
  // The order settles overlaps, and gaps raise nothing. With low 0 to 3, mid 3 to 6 and high from
  // 8, level 3 is low, 6 is mid, 7 has no event, and 8 or more is high.
  if (level >= lowDifficultyMin && level <= lowDifficultyMax)
    lowDifficultyEvent();
  else if (level >= midDifficultyMin && level <= midDifficultyMax)
    midDifficultyEvent();
  else if (level >= highDifficultyMin)
    highDifficultyEvent();
}

} // namespace Kivo4
