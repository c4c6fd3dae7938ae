#pragma once

#include "backend/models/UserDailyQuestData.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

/// One quest: what to do, its reward, and the button that claims it.
class DailyQuestsCardEntryUI : public Engine::Component {
public:
  void CreateCard(EDailyQuestID title, EReward rewardType, int rewardAmount);
  /// Where the record names no environment, or a bean without a picture, it saves the first one in its place.
  Engine::Task<> SetQuestCardTitle(EDailyQuestID quest);
  Engine::Task<> SetQuestBackground(EDailyQuestID quest);
  void SetReward(EReward rewardType, int amount);

  /// The button claims the reward; a claim that the host refuses leaves the card claimable and says so.
  void EnableClaimButton(EDailyQuestID questName, DailyQuestReward questReward);
  void EnableCompletedOverlay();

private:
  Engine::Task<> Claim(EDailyQuestID quest, DailyQuestReward reward);
  Engine::Task<> ShowRequiredBean();
  Engine::Task<> ShowRequiredEnvironment(std::string UserDailyQuestData::* field);

  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> questCardTitle;
  Engine::Ref<Engine::Text> questCardSpecificHeading;
  Engine::Ref<Engine::Text> rewardAmountText;
  Engine::Ref<Engine::Image> questCardBackgroundImage;
  Engine::Ref<Engine::Image> questCardBeanImage;
  Engine::Ref<Engine::Image> currencyImage;
  Engine::Ref<Engine::GameObject> claimButtonObject;
  Engine::Ref<Engine::Button> claimButton;
  Engine::Ref<Engine::GameObject> completedOverlay;
  /// The splash of colour behind the reward.
  Engine::Ref<Engine::GameObject> bloodSplater;
  Engine::Ref<Engine::GameObject> rewardContainer;
  std::shared_ptr<Engine::Sprite> coinImage;
  std::shared_ptr<Engine::Sprite> gemImage;

  ENGINE_TYPE(DailyQuestsCardEntryUI);
};

} // namespace Kivo4
