#pragma once

#include "minigames/records/MinigameData.h"
#include "minigames/records/MinigameScoreVariables.h"

namespace Kivo4 {

/// How one round ended.
struct MinigameOutcomeRecap {
  MinigameOutcomeRecap(EMinigameOutcome outcome, int difficulty, MinigameScoreVariable scoreVariable,
                       float remainingTime, bool modifierActive);

  bool IsWin() const { return Outcome == EMinigameOutcome::Win; }

  EMinigameOutcome Outcome;
  int CompletionScore;
  int TimerBonusScore;
  /// The session's score after this round, once the result screen has counted it.
  int TotalScore = 0;
  bool wasModifierActive;
  /// The player bought a life after losing this round.
  bool RevivesUsed = false;
  MinigameScoreVariable ScoreVariable;
};

} // namespace Kivo4
