#pragma once

#include "engine/content/Asset.h"
#include "engine/reflect/Record.h"
#include "ui/localisation/LocID.h"

namespace Kivo4 {

/// Each name is also the id of the text that the result screen shows.
ENGINE_DEFINE_ENUM(EMinigameScoreVariable, MGSV_Win_0, MGSV_Win_1, MGSV_Win_2, MGSV_Win_3, MGSV_Win_4, MGSV_Win_5,
                   MGSV_Win_6, MGSV_Win_7, MGSV_Win_8, MGSV_Win_9, MGSV_Win_10, MGSV_Win_11, MGSV_Win_12, MGSV_Win_13,
                   MGSV_Win_14, MGSV_Win_15, MGSV_Win_16, MGSV_Win_17, MGSV_Win_18, MGSV_Win_19, MGSV_Win_20,
                   MGSV_Loss_0, MGSV_Loss_1, MGSV_Loss_2, MGSV_Loss_3, MGSV_Loss_4, MGSV_Loss_5, MGSV_Loss_6,
                   MGSV_Loss_7, MGSV_Loss_8, MGSV_Loss_9, MGSV_Loss_10, MGSV_Loss_11, MGSV_Loss_12, MGSV_Loss_13,
                   MGSV_Loss_14, MGSV_Loss_15, MGSV_Loss_16, MGSV_Loss_17, MGSV_Loss_18, MGSV_Loss_19, MGSV_Loss_20);

/// A silly reason for a few points more or less after a round.
struct MinigameScoreVariable {
  EMinigameScoreVariable varId = EMinigameScoreVariable::MGSV_Win_0;
  Nimbrel::Localisation::LocID locID;
  int amount = 0;

  ENGINE_RECORD(varId, locID, amount);
};

class MinigameScoreVariables : public Engine::Asset {
public:
  /// For a won and for a lost round. An empty list gives one that is worth nothing.
  MinigameScoreVariable GetRandomPositive() const;
  MinigameScoreVariable GetRandomNegative() const;

private:
  std::vector<MinigameScoreVariable> minigameScoreVariablesPositive;
  std::vector<MinigameScoreVariable> minigameScoreVariablesNegative;

  ENGINE_TYPE(MinigameScoreVariables);
};

} // namespace Kivo4
