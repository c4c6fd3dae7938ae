// Reward popups, purchases and adverts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/models/UserDailyQuestData.h"
#include "monetisation/ads/AdPlacement.h"
#include "monetisation/ads/AdType.h"

namespace Kivo4::Events {

/// Opens the result popup with one card for each reward. An empty list opens nothing.
struct ShowRewardGainedScreenEvent {
  std::vector<Reward> Rewards;
  /// The id of its row in the string table.
  std::string TitleString;
};
struct ShowDailyRewardGainedScreenEvent {
  std::optional<DailyQuestReward> DailyRewards;
  /// The id of its row in the string table.
  std::string TitleString;
};
struct ShowStorePurchasesScreen {
  std::string bundleCode;
  bool successful = false;
  /// The id of its row in the string table.
  std::string rewardScreenTitle;
};
struct ShowStorePurchasesScreenCurrencyOnly {
  std::string currencyCode;
  int amount = 0;
};
struct ShowEndlessModeRewards {
  std::string bundleCode;
};
struct ShowProgressionEventRewards {
  std::vector<std::string> bundleCodes;
};
struct ShowNoEnergyScreenEvent {};

struct NavigatedToStoreEvent {
  std::string SourceScreen;
};
struct StoreMenuClosedEvent {};
/// Loses all its listeners when the store closes.
struct PurchaseErrorEvent {};
struct PlayFabItemHardCurrencyPurchasedEvent {
  std::string ProductId;
};
struct PlayFabItemIAPPurchasedEvent {
  std::string ProductId;
  bool BonusCurrencyClaimed = false;
};

struct AdOpenedEvent {
  Nimbrel::Ads::AdType AdType{};
  Kivo4::AdPlacement AdPlacement{};
};
struct AdFinishedEvent {
  Nimbrel::Ads::AdType AdType{};
  bool Successful = false; ///< Always true for an interstitial.
  Kivo4::AdPlacement AdPlacement{};
};

} // namespace Kivo4::Events
