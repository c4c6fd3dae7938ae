/*
 * Registers the two lists of score variables and draws a random entry from the one that fits the
 * round's outcome.
 */
#include "minigames/records/MinigameScoreVariables.h"

#include "core/GameLogger.h"
#include "engine/base/Random.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {
namespace {

MinigameScoreVariable PickFrom(const std::vector<MinigameScoreVariable>& list) {
  if (!list.empty())
    return Random::Pick(list);
  // Logged rather than thrown, so a round can still end; the default entry carries amount 0 and
  // the id MGSV_Win_0.
  GameLogger::Log("There are no score variables to pick from.", Severity::Error);
  return {};
}

} // namespace

ENGINE_REGISTER(MinigameScoreVariables, type) {
  type.Base<Asset>()
      .Field("minigameScoreVariablesPositive", &MinigameScoreVariables::minigameScoreVariablesPositive)
      .Field("minigameScoreVariablesNegative", &MinigameScoreVariables::minigameScoreVariablesNegative);
}

MinigameScoreVariable MinigameScoreVariables::GetRandomPositive() const {
  return PickFrom(minigameScoreVariablesPositive);
}

MinigameScoreVariable MinigameScoreVariables::GetRandomNegative() const {
  return PickFrom(minigameScoreVariablesNegative);
}

} // namespace Kivo4
