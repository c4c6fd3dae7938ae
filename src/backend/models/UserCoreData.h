#pragma once

#include "backend/models/BackendKeys.h"
#include "engine/base/DateTime.h"

namespace Kivo4 {

/// The player's counters and energy. Energy is `RechargeUntilEnergy` less the units still on their way back, plus
/// `ExtraEnergy`; asking for it tidies `EnergyRechargeTimes`, which is why those queries are not const.
struct UserCoreData {
  static constexpr int SaveDataVersion = 0;

  std::string ServerErrorMessage;
  int SaveVersion = 0;
  int CurrentScore = 0;
  int CurrentXP = 0;
  int ExtraEnergy = 0;
  /// For each consumed unit, the Unix second at which it comes back.
  std::vector<int64_t> EnergyRechargeTimes;
  /// UTC, in `QuestTimeFormat`.
  std::string QuestCreationTime;
  std::string EquippedBean = DefaultPlayerValues::DefaultBeanName;
  int TotalCoinsEarned = 0;
  std::string MostRecentModifierId;
  int MinigameWinStreak = 0;
  int TotalCoinsPurchased = 0;
  int TotalGemsEarned = 0;
  int TotalGemsPurchased = 0;
  int TotalRMSpend = 0;
  int HighestRMSpend = 0;
  int TotalItemsPurchased = 0;
  float PlayTime = 0;
  int TotalLTEScore = 0;
  bool LTEBaseRewardClaimed = false;
  bool LTETopThreeRewardClaimed = false;
  /// The event that the three members above belong to.
  std::string RecentLTEName;

  // Not stored.
  int RechargeUntilEnergy = 30;
  int RechargeTime = 30;

  float AverageRMSpend() const;

  int CurrentEnergy();
  bool HasEnergy() { return CurrentEnergy() > 0; }
  bool Recharging() { return CurrentEnergy() < RechargeUntilEnergy; }
  Engine::TimeSpan TimeUntilRecharge();
  Engine::TimeSpan TimeUntilFullyRecharged();

  /// Throws for an amount below 1, and when energy runs out; what was consumed until then stays consumed.
  void ConsumeEnergy(int amount);
  /// Brings recharging units back first.
  void AddExtraEnergy(int amount);
  void ResetEnergy();
  /// Drops entries that are no time, and pulls in those that lie too far ahead.
  void CleanRechargeTimes();

  ENGINE_RECORD(ServerErrorMessage, SaveVersion, CurrentScore, CurrentXP, ExtraEnergy, EnergyRechargeTimes,
                (QuestCreationTime, "QuestTime"), EquippedBean, TotalCoinsEarned, MostRecentModifierId,
                MinigameWinStreak, TotalCoinsPurchased, TotalGemsEarned, TotalGemsPurchased, TotalRMSpend,
                HighestRMSpend, TotalItemsPurchased, PlayTime, TotalLTEScore, LTEBaseRewardClaimed,
                LTETopThreeRewardClaimed, RecentLTEName);
};

} // namespace Kivo4
