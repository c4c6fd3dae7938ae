#pragma once

#include "backend/models/UserDailyQuestData.h"
#include "engine/base/TimeSpan.h"
#include "ui/localisation/LocStruct.h"
#include "ui/panels/UIPanel.h"

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

class DailyQuestsCardEntryUI;
class ListStatus;

/// A card for each quest of the day, and the time until the next set. The cards last while the screen is open, and
/// show the player's record as it was at the opening.
class PNL_DailyQuests : public Nimbrel::UIPanels::UIPanel {
public:
  static constexpr const char* PHARSE_STRING = QuestTimeFormat;

  void ActiveCorrectQuestCards();
  Engine::Task<> SetTimeLeftAsync();
  void CheckQuestCompleted();
  void CheckQuestClaimed();

private:
  void OnShown() override;
  void OnUpdate() override;
  void OnDisable() override;

  Engine::Routine DecreaseTimerLabel();
  void ShowTimeLeft();

  Engine::Ref<Engine::GameObject> dailyQuestListHolder;
  Engine::Ref<DailyQuestsCardEntryUI> dailyQuestEntryTemplate;
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> timerLabel;
  /// Says so when the day has no quests.
  Engine::Ref<ListStatus> status;

  Engine::TimeSpan questTimeleft;
  /// The hours, minutes and seconds until the next quests, written again into the same room every second.
  Nimbrel::Localisation::LocStruct newIn{"Quests_NewIn"_loc};
  /// In the order of the quests.
  std::vector<Engine::Ref<DailyQuestsCardEntryUI>> dailyQuestCards;
  bool panelOpen = false;

  ENGINE_TYPE(PNL_DailyQuests);
};

} // namespace Kivo4
