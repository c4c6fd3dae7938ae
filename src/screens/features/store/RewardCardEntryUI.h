/*
 * Declares the row whose three Create methods fill the same picture and two texts, so a later call
 * writes over what an earlier one has put there.
 */
#pragma once

#include "backend/ServerService.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"

namespace Kivo4 {

/// A line of the result popup.
class RewardCardEntryUI : public Engine::Component {
public:
  void CreateRewardCard(const Reward& reward);
  void CreateDailyRewardCard(const DailyQuestReward& reward);
  void CreateBundleItemCard(const BundledItem& item);

private:
  Engine::Ref<Engine::Image> rewardImage;
  Engine::Ref<Engine::Text> rewardTypeText, rewardAmountText;

  ENGINE_TYPE(RewardCardEntryUI);
};

} // namespace Kivo4
