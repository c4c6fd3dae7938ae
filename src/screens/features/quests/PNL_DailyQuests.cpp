/*
 * Builds a card for each quest in the user's record when the panel opens, marks the completed and
 * claimed ones, and counts down to the next set. Cards and record lists share one index, the slot,
 * so the cards must exist before either check runs. The panelOpen flag guards against a second
 * build and also keeps the countdown going. OnDisable destroys the cards and clears the flag, so
 * the next opening starts afresh.
 */
#include "screens/features/quests/PNL_DailyQuests.h"

#include "backend/ServerService.h"
#include "core/scene/PlatformSpecificControls.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/reflect/Register.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "player/DailyQuestsService.h"
#include "screens/features/ClonedRows.h"
#include "screens/features/ListStatus.h"
#include "screens/features/quests/DailyQuestsCardEntryUI.h"
#include "ui/labels/UILocLabelBase.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(PNL_DailyQuests, type) {
  type.Base<UIPanel>()
      .Field("dailyQuestListHolder", &PNL_DailyQuests::dailyQuestListHolder)
      .Field("dailyQuestEntryTemplate", &PNL_DailyQuests::dailyQuestEntryTemplate)
      .Field("timerLabel", &PNL_DailyQuests::timerLabel)
      .Field("status", &PNL_DailyQuests::status);
}

void PNL_DailyQuests::OnShown() {
  // Being shown while open does not disable it in between.
  if (std::exchange(panelOpen, true))
    return;
  // The order matters: both checks below look cards up by slot, and the claimed check comes last
  // so that its overlay hides the claim button which the completed check has just shown.
  ActiveCorrectQuestCards();
  if (status) {
    status->Clear();
    status->ShowEmptyIf(dailyQuestCards.empty());
  }
  SetTimeLeftAsync().Detach();
  CheckQuestCompleted();
  CheckQuestClaimed();
  EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{Name()});
}

void PNL_DailyQuests::OnUpdate() {
  if (PlatformSpecificControls::AndroidBackButtonPressed(*this))
    UI_ClosePopup_Confirm();
}

void PNL_DailyQuests::OnDisable() {
  // The list is emptied before the cards are destroyed, so it never holds a destroyed card, and
  // the next opening does not add to old entries.
  for (const auto& card : std::exchange(dailyQuestCards, {}))
    if (card)
      card->Owner().Destroy();
  panelOpen = false;
}

void PNL_DailyQuests::ActiveCorrectQuestCards() {
  const auto record = ServerService::User()->DailyQuestData();
  for (const DailyQuestsSettings& quest : record->DailyQuests) {
    const auto card = CloneRow(dailyQuestEntryTemplate, dailyQuestListHolder, EnumName(quest.QuestId));
    card->CreateCard(quest.QuestId, quest.QuestReward.RewardType, quest.QuestReward.Amount);
    // Cards are appended in record order, which is what makes slot 2 of the record the card at
    // index 2.
    dailyQuestCards.push_back(card);
  }
}

void PNL_DailyQuests::CheckQuestCompleted() {
  // Nobody waits for this fetch. Data that arrives after the loop does not change the cards until
  // the panel is opened again.
  ServerService::User()->FetchFastUserDataAsync().Detach();
  const auto record = ServerService::User()->DailyQuestData();
  for (std::size_t slot = 0; slot < record->DailyQuests.size(); ++slot) {
    // The flag list must be at least as long as the quest list, since at() throws for a missing
    // slot.
    const bool completed = record->DailyQuestsCompelted.at(slot);
    Log::Info("daily quest {} is completed: {}", slot, FormatBool(completed));
    if (!completed)
      continue;
    const auto card = dailyQuestCards.at(slot);
    Log::Info("Daily quest cards: {}", card->Name());
    card->EnableClaimButton(record->DailyQuests[slot].QuestId, record->DailyQuests[slot].QuestReward);
  }
}

void PNL_DailyQuests::CheckQuestClaimed() {
  const auto record = ServerService::User()->DailyQuestData();
  for (std::size_t slot = 0; slot < record->DailyQuests.size(); ++slot)
    if (record->DailyQuestRewardClaimed.at(slot))
      dailyQuestCards.at(slot)->EnableCompletedOverlay();
}

Task<> PNL_DailyQuests::SetTimeLeftAsync() {
  std::string created = Service::Get<DailyQuestsService>()->DailyQuestCreationTime();
  Log::Info("Service quest time was: {}", created);
  // The service is asked first because its answer needs no wait. Only when it has no time is the
  // user data fetched and the creation time read from there.
  if (created.empty()) {
    Log::Info("Users daily quest timer was empty");
    co_await ServerService::User()->FetchFastUserDataAsync();
    created = ServerService::User()->CoreData()->QuestCreationTime;
  }
  Log::Info("Users time left is:{}", created);

  if (!created.empty()) {
    Log::Info("Trying to pharse");
    // The text must match the format exactly. If it does not, the label falls through to the
    // general "tomorrow" text, as it does when no time was found at all.
    if (const auto start = DateTime::TryParseExact(created, PHARSE_STRING)) {
      Log::Info("Parsed user datetime is: {}", start->ToString(PHARSE_STRING));
      // A set lasts one day from its creation: quests made 20 hours ago give -20 h + 24 h = 4
      // hours left, and those made 25 hours ago give -1 hour, which ShowTimeLeft treats as run
      // out.
      questTimeleft = *start - DateTime::UtcNow() + TimeSpan::FromDays(1);
      ShowTimeLeft();
      StartRoutine(DecreaseTimerLabel());
      co_return;
    }
    Log::Info("Failed pharsing");
  }
  timerLabel->Set("Quests_Tomorrow"_loc);
}

Routine PNL_DailyQuests::DecreaseTimerLabel() {
  // OnDisable clears the flag, which ends the loop at its next check.
  while (panelOpen) {
    co_await Delay(1);
    questTimeleft -= TimeSpan::FromSeconds(1);
    ShowTimeLeft();
  }
}

void PNL_DailyQuests::ShowTimeLeft() {
  const int hours = questTimeleft.Hours();
  const int minutes = questTimeleft.Minutes();
  const int seconds = questTimeleft.Seconds();
  // One positive part is enough: exactly four hours left has zero minutes and seconds but must
  // still show as time. At zero or below, the label tells the player to expect quests at the next
  // login.
  if (hours > 0 || minutes > 0 || seconds > 0)
    timerLabel->Set(newIn.SetSubstitutions(hours, minutes, seconds));
  else
    timerLabel->Set("Quests_NextLogin"_loc);
}

} // namespace Kivo4
