/*
 * Turns a reward, a daily quest reward or a bundled item into one row with a picture, a kind and
 * an amount. The pictures are loaded by tasks that are not awaited, so the texts can be there
 * first.
 */
#include "screens/features/store/RewardCardEntryUI.h"

#include "engine/reflect/Register.h"
#include "screens/LoadSprite.h"
#include "ui/localisation/LocManager.h"

using namespace Engine;
using namespace Nimbrel::Localisation;

namespace Kivo4 {

namespace {

/// In the player's language for the kinds that have a row.
std::string KindName(EReward kind) {
  // A kind without a case of its own shows its enum name, untranslated.
  switch (kind) {
  case EReward::Coins: return LocManager::GetTextViaLocHashID(LocID(CurrencyKeys::CurrencyKey_Coins));
  case EReward::Gems: return LocManager::GetTextViaLocHashID(LocID(CurrencyKeys::CurrencyKey_Gems));
  case EReward::Bean: return LocManager::GetTextViaLocHashID("Reward_Bean"_loc);
  default: return std::string(EnumName(kind));
  }
}

} // namespace

ENGINE_REGISTER(RewardCardEntryUI, type) {
  using Self = RewardCardEntryUI;
  type.Base<Component>()
      .Field("rewardImage", &Self::rewardImage)
      .Field("rewardTypeText", &Self::rewardTypeText)
      .Field("rewardAmountText", &Self::rewardAmountText);
}

void RewardCardEntryUI::CreateRewardCard(const Reward& reward) {
  const std::string kind(EnumName(reward.RewardType));
  // Only coins and gems load a picture here, Rewards_Coins for example; for other kinds the row
  // keeps the one it has.
  if (reward.RewardType == EReward::Coins || reward.RewardType == EReward::Gems)
    LoadSpriteInto(rewardImage, "Rewards_" + kind).Detach();
  rewardTypeText->SetText(KindName(reward.RewardType));
  // A bean is one particular thing and not a quantity, so its name stands where 50 coins would
  // show 50.
  rewardAmountText->SetText(reward.RewardType == EReward::Bean ? std::string(EnumName(reward.Id))
                                                               : std::to_string(reward.Amount));
}

void RewardCardEntryUI::CreateDailyRewardCard(const DailyQuestReward& reward) {
  // Only kind and amount are passed on; the other members of Reward keep their defaults.
  CreateRewardCard({.RewardType = reward.RewardType, .Amount = reward.Amount});
}

void RewardCardEntryUI::CreateBundleItemCard(const BundledItem& item) {
  // The id serves twice, as the end of the sprite's name and as the key of the text row, so a new
  // bundled item needs both.
  LoadSpriteInto(rewardImage, "Rewards_" + item.Id).Detach();
  rewardTypeText->SetText(LocManager::GetTextViaLocHashID(LocID(item.Id)));
  rewardAmountText->SetText(std::to_string(item.Quantity));
}

} // namespace Kivo4
