#pragma once

#include "backend/models/UserDailyQuestData.h"
#include "engine/scene/Component.h"
#include "framework/services/IService.h"

namespace Kivo4 {

/// Keeps the daily quests in step with the back end, which makes, completes and pays them. After every attempt, however
/// it ends, the user's records are the back end's again.
class DailyQuestsService : public Engine::Component,
                           public Nimbrel::GameFramework::IServiceAsync,
                           public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  using Quests = std::vector<DailyQuestsSettings>;

  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Drinking Glue..."; }
  std::string FinalLoadingMessage() const override { return "Hiding In A Dryer..."; }

  /// When the current set was made, in `QuestTimeFormat`.
  const std::string& DailyQuestCreationTime() const { return dailyQuestCreationTime; }

  /// Asks for a new set if the current one is a day old. None if it is not, or if the back end gives none.
  Engine::Task<std::optional<Quests>> GetCurrentUsersDailyGoals();
  Engine::Task<bool> TryCompleteDailyQuest(EDailyQuestID questName);
  /// Shows the reward popup once the back end has paid.
  Engine::Task<bool> ClaimQuestReward(EDailyQuestID questName, DailyQuestReward reward);

private:
  void OnStart() override;
  template <class... Progress> void ListenToProgress();
  Engine::Task<> Init();
  Engine::Task<> OnReFetch();
  void RecordCompletion(EDailyQuestID questName, bool completed, const std::vector<bool>& flagsBefore);

  std::string dailyQuestCreationTime;

  ENGINE_TYPE(DailyQuestsService);
};

} // namespace Kivo4
