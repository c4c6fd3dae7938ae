/*
 * Describes the calls for daily quests: fetching the list, completing a quest and claiming its
 * reward. The last two name the quest by its `EDailyQuestID`, and a claim also sends along the
 * reward it is asking for.
 */
#pragma once

#include "backend/models/UserDailyQuestData.h"
#include "backend/models/functions/ServerFunction.h"

namespace Kivo4 {

struct GetDailyQuests : ServerFunction<GetDailyQuests> {
  static constexpr const char* FunctionName = "GetDailyQuests";
  struct Request : AzureRequestCommon {
    bool ShouldReset = false;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, ShouldReset);
  };
  struct Response : AzureResponseCommon {
    std::vector<DailyQuestsSettings> DailyQuests;
    std::string QuestGenerationTime;
    // Starts as true, unlike the other flags here, so a response that nothing has filled in counts
    // as bringing new quests.
    bool DidGenerateNewQuests = true;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, DailyQuests, QuestGenerationTime, DidGenerateNewQuests);
  };
};

struct CompleteDailyQuest : ServerFunction<CompleteDailyQuest> {
  static constexpr const char* FunctionName = "CompleteDailyQuest";
  struct Request : AzureRequestCommon {
    // Null until the caller sets it, so a forgotten id does not pass for a real quest.
    EDailyQuestID DailyQuestName = EDailyQuestID::Null;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, DailyQuestName);
  };
  struct Response : AzureResponseCommon {
    bool QuestCompleted = false;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, QuestCompleted);
  };
};

struct ClaimDailyQuestReward : ServerFunction<ClaimDailyQuestReward> {
  static constexpr const char* FunctionName = "ClaimDailyQuestReward";
  struct Request : AzureRequestCommon {
    EDailyQuestID QuestName = EDailyQuestID::Null;
    DailyQuestReward QuestReward;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, QuestName, QuestReward);
  };
  struct Response : AzureResponseCommon {
    bool RewardClaimed = false;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, RewardClaimed);
  };
};

} // namespace Kivo4
