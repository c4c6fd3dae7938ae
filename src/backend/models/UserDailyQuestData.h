/*
 * Holds a player's set of daily quests together with their progress. Quests and flags are parallel
 * lists matched by position, so reordering one means reordering the others.
 */
#pragma once

#include "backend/models/Reward.h"

namespace Kivo4 {

/// How the time of a quest set is written, in UTC.
inline constexpr const char* QuestTimeFormat = "M/d/yyyy h:mm:ss tt";

enum class EDailyQuestID {
  Null = -1,
  CompleteAllQuests,
  AdventureWith,
  AdventureIn,
  PlaceItemIn,
  ScoreOneThousandPointsInAdventure,
  error
};
ENGINE_ENUM(EDailyQuestID, Null, CompleteAllQuests, AdventureWith, AdventureIn, PlaceItemIn,
            ScoreOneThousandPointsInAdventure, error);

struct DailyQuestReward {
  EReward RewardType = EReward::Null;
  int Amount = 0;

  ENGINE_RECORD(RewardType, Amount);
};

struct DailyQuestsSettings {
  EDailyQuestID QuestId = EDailyQuestID::Null;
  DailyQuestReward QuestReward;

  ENGINE_RECORD(QuestId, QuestReward);
};

struct UserDailyQuestData {
  // Sizes the two flag lists alone. `DailyQuests` starts empty, so check its size before using a
  // slot number as an index into it.
  static constexpr size_t Slots = 4;

  std::string ServerErrorMessage;
  std::vector<DailyQuestsSettings> DailyQuests;
  std::string SpecificBeanRequired;
  std::string SpecificEnvironmentAdventureRequired;
  std::string SpecificEnvironmentBuildRequired;
  /// One flag for each slot of `DailyQuests`. Stored records spell it so.
  std::vector<bool> DailyQuestsCompelted = std::vector<bool>(Slots);
  std::vector<bool> DailyQuestRewardClaimed = std::vector<bool>(Slots);

  // `DailyQuests` is stored as "DailyQuestIDs", although its entries carry rewards too; stored
  // records depend on that name.
  ENGINE_RECORD(ServerErrorMessage, (DailyQuests, "DailyQuestIDs"), SpecificBeanRequired,
                SpecificEnvironmentAdventureRequired, SpecificEnvironmentBuildRequired, DailyQuestsCompelted,
                DailyQuestRewardClaimed);
};

} // namespace Kivo4
