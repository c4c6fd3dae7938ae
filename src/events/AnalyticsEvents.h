// Moments worth reporting, heard by the analytics listener. Enumerations travel as their members' names.
#pragma once

#include <string>

#include "backend/models/UserDailyQuestData.h"

namespace Kivo4::Analytics {

// Carries game moments to reporting as plain records without behaviour. A publisher fills in what
// it knows, and the rest stays at its default, which a reader cannot tell from a real zero or
// blank. The records are aggregates, so field order matters: positional values follow it, and
// designated initialisers must too. They sit in two namespaces, Kivo4::Analytics and
// Kivo4::Events, so the qualifier depends on the record.
struct AnalyticsMinigameStartEvent {
  int BoosterTimeFreeze = 0;
  int BoosterShield = 0;
  int BoosterMoneyTime = 0;
  std::string MinigameID;
  std::string MinigameModifier;
  std::string CurrentBeanEquipped;
  std::string MinigameType;
  int EventID = 0;
  std::string LteEventName;
};
struct AnalyticsMinigameEndEvent {
  int CoinAmount = 0;
  int GemAmount = 0;
  std::string MinigameID;
  float TimeRemainingInMinigame = 0;
  std::string MinigameResult;
  int MinigameStreak = 0;
  int MinigameScore = 0;
  std::string MinigameModifier;
  std::string CurrentBeanEquipped;
  int EventID = 0;
  std::string LteEventName;
};
struct AnalyticsMinigameRatedEvent {
  std::string MinigameID;
  std::string MinigameRating;
  // A float here, while AnalyticsMinigameEndEvent holds its score as an int.
  float MinigameScore = 0;
  std::string MinigameModifier;
};
/// Also makes the hub spawn its bean.
struct AnalyticsPlayerSnapshotEvent {
  int CoinTotal = 0;
  int GemTotal = 0;
  int EnergyTotal = 0;
  // Three neighbouring ints: swapped positional values would compile unnoticed. They come in the
  // order time freeze, shield, money time wherever they appear in these records.
  int BoosterTimeFreeze = 0;
  int BoosterShield = 0;
  int BoosterMoneyTime = 0;
  std::string MinigameID;
  int MinigameStreak = 0;
  std::string CurrentBeanEquipped;
  std::string CurrentEnvironmentID;
  std::string CurrentArea;
  std::string CurrentDecoration;
};

/// One record for each quest of the day.
struct AnalyticsDailyQuestGeneratedEvent {
  // Text, whereas AnalyticsDailyQuestCompletedEvent holds the enumeration itself.
  std::string dailyQuestIds;
};
struct AnalyticsDailyQuestCompletedEvent {
  // Null until set, so that an unfilled record names no quest.
  EDailyQuestID MissionID = EDailyQuestID::Null;
  std::string CurrencyType;
  int RewardAmount = 0;
};
struct AnalyticsLimitedTimeEventStartedEvent {
  std::string LimitedTimeEventName;
};
struct AnalyticsLimitedTimeEventRewardEvent {
  int CoinAmount = 0;
  int GemAmount = 0;
  std::string LimitedTimeEventName;
};

struct AnalyticsEnergyChangedEvent {
  std::string EnergyType;
  std::string SourceOrSink;
  int EnergyAmount = 0;
};
struct AnalyticsFTUEStepCompletedEvent {
  std::string FTUEStepID;
};
struct AnalyticsNotificationsEnterEvent {
  std::string NotificationID;
};
struct AnalyticsUiPanelOpenedEvent {
  std::string PanelName;
};

} // namespace Kivo4::Analytics

namespace Kivo4::Events {

struct AnalyticsBeanUnlockedEvent {
  std::string BeanID;
};
struct AnalyticsDecorationUnlockedEvent {
  std::string CurrentEnvironmentID;
  std::string CurrentArea;
  std::string CurrentDecoration;
  // The one amount here is in coins; there is no field for gems.
  int CoinAmount = 0;
};
struct AnalyticsFTUESectionCompletedEvent {
  std::string FTUESectionId;
};
struct AnalyticsLeaderboardsEndEvent {
  int Position = 0;
  int Score = 0;
  int CoinAmount = 0;
  int GemAmount = 0;
  int EnergyAmount = 0;
  int BoosterTimeFreeze = 0;
  int BoosterShield = 0;
  int BoosterMoneyTime = 0;
};

/// The amounts are the new balances.
struct AnalyticsCurrencyChangedEvent {
  std::string CurrencyType;
  std::string SourceOrSink;
  // Both balances have a field, whichever currency CurrencyType names.
  int CoinAmount = 0;
  int GemAmount = 0;
};
struct AnalyticsItemPurchasedEvent {
  std::string CurrencyType;
  std::string ItemType;
  std::string ItemName;
  int CoinAmount = 0;
  int GemAmount = 0;
  int EnergyAmount = 0;
  int BoosterTimeFreeze = 0;
  int BoosterShield = 0;
  int BoosterMoneyTime = 0;
};
struct AnalyticsIAPEvent {
  std::string StoreBundleID;
  std::string ProductPackType;
  int CoinAmount = 0;
  int GemAmount = 0;
  int EnergyAmount = 0;
  int BoosterTimeFreeze = 0;
  int BoosterShield = 0;
  int BoosterMoneyTime = 0;
  // These two follow the amounts here but precede them in AnalyticsItemPurchasedEvent, so a
  // positional list cannot be copied from one to the other.
  std::string ItemType;
  std::string ItemName;
};
/// `AdType` is "Reward" or, as the reports spell it, "Interstital".
struct AnalyticsAdViewedEvent {
  std::string AdType;
  std::string AdPlacement;
  std::string AdRewardType;
  int AdRewardAmount = 0;
};

} // namespace Kivo4::Events
