// Progress towards the daily quests, heard by the daily quest service.
#pragma once

#include "backend/models/UserDailyQuestData.h"

namespace Kivo4::Events {

// The seven quest records have the same shape but are separate types, so each gets its own channel
// and a listener must subscribe to each one it wants.
struct QuestAdventureWithBeanCompletedEvent {
  // Stays Null unless the publisher sets it; the record's type does not choose the quest.
  EDailyQuestID QuestName = EDailyQuestID::Null;
};
struct QuestAdventureInEnvironmentCompletedEvent {
  EDailyQuestID QuestName = EDailyQuestID::Null;
};
struct QuestPlaceItemInEnvironmentCompletedEvent {
  EDailyQuestID QuestName = EDailyQuestID::Null;
};
struct QuestScoreThousandPointsCompletedEvent {
  EDailyQuestID QuestName = EDailyQuestID::Null;
};
struct QuestPlayBattleModeCompletedEvent {
  EDailyQuestID QuestName = EDailyQuestID::Null;
};
struct QuestPlayNewEventCompletedEvent {
  EDailyQuestID QuestName = EDailyQuestID::Null;
};
struct QuestUseABoosterCompletedEvent {
  EDailyQuestID QuestName = EDailyQuestID::Null;
};

struct DailyQuestRewardClaimedEvent {};

} // namespace Kivo4::Events
