/*
 * Turns quest progress events into completion requests to the server and pays out claimed rewards.
 * Start-up and each refetch run Init, which asks for a new set when the old one is due and then
 * reports the current quests to analytics. Progress events start TryCompleteDailyQuest, which
 * sends the request, reloads the records and lets RecordCompletion decide whether this was a first
 * completion. The quests themselves live in the user's records on ServerService; only the creation
 * time is kept here.
 */
#include "player/DailyQuestsService.h"

#include "backend/ServerService.h"
#include "backend/SwallowedFailure.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "events/QuestEvents.h"
#include "events/StoreEvents.h"
#include "framework/services/DeclareService.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using namespace Kivo4::Events;
using namespace Nimbrel::GameFramework;
using Nimbrel::Events::EventManager;

namespace Kivo4 {
namespace {

bool QuestsAreDue() {
  const std::string& stored = ServerService::User()->CoreData()->QuestCreationTime;
  // A missing or unreadable time becomes the earliest possible date, so the quests count as due.
  // Otherwise a set made at 09:00 on Monday is due from 09:00 on Tuesday, not at 08:59. The
  // server's clock is used, so the device's clock has no say.
  const DateTime created = DateTime::TryParseExact(stored, QuestTimeFormat).value_or(DateTime::MinValue());
  return ServerService::Server()->ServerTimeUTCNow() - created >= TimeSpan::FromDays(1);
}

Task<bool> ReloadRecords() {
  return ServerService::User()->FetchFastUserDataAsync();
}

} // namespace

ENGINE_REGISTER(DailyQuestsService, type) {
  type.Base<Component>();
  DeclareService(type).DependsOn<ServerService>();
}

template <class... Progress> void DailyQuestsService::ListenToProgress() {
  // One generic callback serves all the listed event types, so each of them must have a QuestName
  // member. The task is detached because an event callback has nobody to await it.
  const auto onProgress = [this](const auto& progress) { TryCompleteDailyQuest(progress.QuestName).Detach(); };
  (EventManager::Listen<Progress>(EventManager::RecordCallback<Progress>(this, onProgress)), ...);
}

void DailyQuestsService::OnStart() {
  ListenToProgress<QuestAdventureInEnvironmentCompletedEvent, QuestAdventureWithBeanCompletedEvent,
                   QuestPlaceItemInEnvironmentCompletedEvent, QuestScoreThousandPointsCompletedEvent,
                   QuestPlayBattleModeCompletedEvent, QuestPlayNewEventCompletedEvent,
                   QuestUseABoosterCompletedEvent>();
}

Task<> DailyQuestsService::InitEssentials() {
  co_await Init();
  ServerService::AddOnReFetch({this, &DailyQuestsService::OnReFetch});
}

Task<> DailyQuestsService::OnReFetch() {
  Log::Info("DailyQuestsService@ Invoking OnReFetch delegate");
  return Init();
}

Task<> DailyQuestsService::Init() {
  Log::Info("Getting users quests");
  co_await GetCurrentUsersDailyGoals();
  // Read only after the wait above, since that call may have reloaded the records with a new set.
  const auto record = ServerService::User()->DailyQuestData();
  for (const DailyQuestsSettings& quest : record->DailyQuests)
    EventManager::Fire(this, AnalyticsDailyQuestGeneratedEvent{EnumName(quest.QuestId)});
}

// Only an answer without an error returns quests. A set that is not yet due, an error answer and
// an exception all fall through to the end, where the creation time comes from the stored record
// and the result is none.
Task<std::optional<DailyQuestsService::Quests>> DailyQuestsService::GetCurrentUsersDailyGoals() {
  try {
    Log::Info(ServerService::User()->SecondaryData()->QuestGenerationTime.ToString(QuestTimeFormat));
    if (QuestsAreDue()) {
      GetDailyQuests::Request request;
      request.ShouldReset = true;
      const auto response = co_await ServerService::Execute<GetDailyQuests>(request);
      if (response.BlunkError == EBlunkError::None) {
        // The records are reloaded only when the server made new quests; otherwise the ones
        // already held still describe the set.
        if (response.DidGenerateNewQuests)
          co_await ReloadRecords();
        Log::Info("Return quest time was: {}", response.QuestGenerationTime);
        dailyQuestCreationTime = response.QuestGenerationTime;
        co_return response.DailyQuests;
      }
      Log::Info("GetDailyGoals Response: {}", JsonText(response.Raw));
    }
  } catch (...) {
    LogSwallowedFailure("GetDailyGoals");
  }
  dailyQuestCreationTime = ServerService::User()->CoreData()->QuestCreationTime;
  Log::Info("Daily quest service setting quest time too: {}", dailyQuestCreationTime);
  co_return std::nullopt;
}

Task<bool> DailyQuestsService::TryCompleteDailyQuest(EDailyQuestID questName) {
  try {
    // The record from before the request is what RecordCompletion compares with, to tell a first
    // completion from a repeated one.
    const auto before = ServerService::User()->DailyQuestData();
    CompleteDailyQuest::Request request;
    request.DailyQuestName = questName;
    const auto response = co_await ServerService::Execute<CompleteDailyQuest>(request);
    if (response.BlunkError == EBlunkError::None) {
      Log::Info("TryCompleteDailyQuest Response: {}", JsonText(response.Raw));
      co_await ReloadRecords();
      RecordCompletion(questName, response.QuestCompleted, before->DailyQuestsCompelted);
      // RecordCompletion may have set a flag in the local record by hand, so the records are
      // fetched once more to end on the server's own state.
      co_await ReloadRecords();
      const std::vector<bool> flags = ServerService::User()->DailyQuestData()->DailyQuestsCompelted;
      for (std::size_t slot = 0; slot < UserDailyQuestData::Slots; ++slot)
        Log::Info("Daily quest {} completed {}", slot, FormatBool(flags.at(slot)));
      co_return response.QuestCompleted;
    }
  } catch (...) {
    LogSwallowedFailure("TryCompleteDailyQuest");
  }
  // Reached after an error answer as well as after an exception. The reload stands outside the
  // handler because C++ does not allow co_await inside a catch block.
  co_await ReloadRecords();
  co_return false;
}

// Finds the slot of the quest in the reloaded record, marks it completed and reports it to
// analytics once. The slot found here also indexes flagsBefore, so both records must list the
// quests in the same order. Example: quest in slot 1, completed is true and the old flag 1 is
// false, so the event fires; on a repeat the old flag 1 is already true and nothing is sent.
void DailyQuestsService::RecordCompletion(EDailyQuestID questName, bool completed,
                                          const std::vector<bool>& flagsBefore) {
  const auto record = ServerService::User()->DailyQuestData();
  std::optional<std::size_t> matched;
  for (std::size_t slot = 0; slot < record->DailyQuests.size(); ++slot) {
    const EDailyQuestID id = record->DailyQuests[slot].QuestId;
    Log::Info("_Questname is: {} The server says player quest id is: {}", EnumName(questName), EnumName(id));
    if (id != questName)
      continue;
    Log::Info("Completed daily quest response is {}", FormatBool(completed));
    matched = slot;
    if (completed) {
      Log::Info("Setting completed to true manually");
      record->DailyQuestsCompelted.at(slot) = true;
    }
  }

  if (completed && matched && !flagsBefore.at(*matched)) {
    const DailyQuestReward reward = record->DailyQuests[*matched].QuestReward;
    EventManager::Fire(this, AnalyticsDailyQuestCompletedEvent{questName, EnumName(reward.RewardType), reward.Amount});
  }
}

Task<bool> DailyQuestsService::ClaimQuestReward(EDailyQuestID questName, DailyQuestReward reward) {
  try {
    ClaimDailyQuestReward::Request request;
    request.QuestName = questName;
    request.QuestReward = reward;
    const auto response = co_await ServerService::Execute<ClaimDailyQuestReward>(request);
    if (response.BlunkError == EBlunkError::None) {
      // The popup is requested before the reloads, so it does not wait for them.
      // DailyQuestRewardClaimedEvent comes after them, so its listeners find the new records and
      // inventory.
      if (response.RewardClaimed)
        EventManager::Fire(this, ShowDailyRewardGainedScreenEvent{reward, "Reward_DailyQuest"});
      co_await ReloadRecords();
      co_await ServerService::User()->FetchInventory();
      if (response.RewardClaimed)
        EventManager::Fire<DailyQuestRewardClaimedEvent>(this);
      co_return response.RewardClaimed;
    }
    Log::Info("ClaimQuestReward Response: {}", JsonText(response.Raw));
  } catch (...) {
    LogSwallowedFailure("ClaimQuestReward");
  }
  co_await ReloadRecords();
  co_return false;
}

} // namespace Kivo4
