/*
 * Registers the settings of a minigame, such as its timer, difficulty steps and fallback texts,
 * with the reflection, and derives the keys of its localised texts from its id.
 */
#include "minigames/records/MinigameData.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Register.h"
#include "ui/localisation/LocManager.h"

using namespace Engine;
using namespace Nimbrel::Localisation;

namespace Kivo4 {

ENGINE_REGISTER(MinigameData, type) {
  type.Base<Asset>()
      .Field("id", &MinigameData::id)
      .Field("requiresGyroscope", &MinigameData::requiresGyroscope)
      .Field("useTimer", &MinigameData::useTimer)
      .Field("scaleTimerWithDifficulty", &MinigameData::scaleTimerWithDifficulty)
      .Field("timerExpiredOutcome", &MinigameData::timerExpiredOutcome)
      .Field("minigameTimer", &MinigameData::minigameTimer)
      .Field("defaultDifficultyTimer", &MinigameData::defaultDifficultyTimer)
      .Field("cappedDifficultyTimer", &MinigameData::cappedDifficultyTimer)
      .Field("difficultySteps", &MinigameData::difficultySteps)
      .Field("fallbackTitle", &MinigameData::fallbackTitle)
      .Field("fallbackDescription", &MinigameData::fallbackDescription)
      .Field("fallbackAction", &MinigameData::fallbackAction)
      .Field("isSurviveTheTimeMode", &MinigameData::isSurviveTheTimeMode)
      .Field("mainMinigameComponent", &MinigameData::mainMinigameComponent)
      .Field("musicId", &MinigameData::musicId);
}

// Joins the id and the suffix into a text key, with underscores for dashes: the id "tap-race" and
// the suffix "_title" give "tap_race_title". If the lookup does not succeed, the key of the
// "Missing" text is returned instead, so a caller cannot tell from the type that the text was
// absent.
LocID MinigameData::TextId(std::string_view suffix) const {
  const LocID text(Replace(id + std::string(suffix), "-", "_"));
  // Filled only because the lookup asks for it. The status alone decides, and the text itself is
  // dropped.
  std::string found;
  return LocManager::TryGetTextViaLocHashID(text, found) == LocManager::LocStatus::Success ? text : "Missing"_loc;
}

} // namespace Kivo4
