/*
 * Works out a finished round's score parts while the record is being built.
 */
#include "minigames/records/MinigameOutcomeRecap.h"

#include "engine/base/Log.h"

namespace Kivo4 {

// IsWin reads Outcome, so Outcome must stay declared first. A win with 3.25 seconds left scores
// 100 plus 32, since the fraction is cut off; a loss scores 0 for both.
MinigameOutcomeRecap::MinigameOutcomeRecap(EMinigameOutcome outcome, int difficulty,
                                           MinigameScoreVariable scoreVariable, float remainingTime,
                                           bool modifierActive)
    : Outcome(outcome), CompletionScore(IsWin() ? 100 : 0),
      TimerBonusScore(IsWin() ? static_cast<int>(remainingTime * 10) : 0), wasModifierActive(modifierActive),
      ScoreVariable(scoreVariable) {
  Engine::Log::Info("Minigame Outcome Recap created for outcome: {}, difficulty {}, remainingTime {}",
                    Engine::EnumName(outcome), difficulty, remainingTime);
}

} // namespace Kivo4
