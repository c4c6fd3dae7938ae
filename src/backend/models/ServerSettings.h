#pragma once

#include "backend/models/Reward.h"

namespace Kivo4 {

enum class EMonth {
  Null = -1,
  January = 1,
  February,
  March,
  April,
  May,
  June,
  July,
  August,
  September,
  October,
  November,
  December
};
ENGINE_ENUM(EMonth, Null, January, February, March, April, May, June, July, August, September, October, November,
            December);

// A namespace of its own keeps this record from hiding `Engine::DateTime` throughout the game.
namespace Calendar {

/// A time as designers write it.
struct DateTime {
  int Year = 0;
  EMonth Month = EMonth::Null;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;

  static DateTime From(Engine::DateTime time) {
    return {time.Year(), static_cast<EMonth>(time.Month()), time.Day(), time.Hour(), time.Minute(), time.Second()};
  }

  /// Throws when the fields form no valid time.
  Engine::DateTime GetAsSystemDateTime() const { return {Year, static_cast<int>(Month), Day, Hour, Minute, Second}; }

  ENGINE_RECORD(Year, Month, Day, Hour, Minute, Second);
};

} // namespace Calendar

struct EnergySettings {
  int CostOnPlay = 0;
  int OneVsOneCostOnPlay = 0;
  int RechargeUntilEnergy = 0;
  int RechargeTime = 0;
  int StoreRechargeEnergyHardCurrCost = 0;
  int EnergyRechargeAdWatched = 3;

  ENGINE_RECORD(CostOnPlay, OneVsOneCostOnPlay, RechargeUntilEnergy, RechargeTime, StoreRechargeEnergyHardCurrCost,
                EnergyRechargeAdWatched);
};

struct MGPlaylistSettings {
  std::string PlaylistId;
  std::vector<std::string> MinigameIds;
  int PlayerLives = 3;

  ENGINE_RECORD(PlaylistId, MinigameIds, PlayerLives);
};

struct LimitedTimeEventSettings {
  /// Also the event's identity.
  std::string EventNameLocId;
  std::string EventDescLocId;
  Calendar::DateTime StartDateTimeUTC;
  Calendar::DateTime EndDateTimeUTC;
  std::string PlaylistId;
  int ScoreNeeded = 0;
  int RentalBeanName = 0;
  std::vector<Kivo4::Reward> Reward;
  /// The prize for a place in the top three.
  Kivo4::Reward BackupReward;
  /// Hours from the start, so negative for an event that is announced.
  int LTEWarmUpPeriod = 0;
  std::string BackgroundSpriteAddressableID;
  /// Colours are "0xRRGGBB[AA]", or three or four fractions joined by "_".
  std::string BannerMainRGBAValues;
  std::string BannerSideRGBAValues;
  std::string DescriptionTextRGBAValues;
  std::string ScoreLabelRGBAValues;
  std::string TimerBackdropRGBAValues;
  std::string RewardSpriteAddressableID;
  std::string WorldHubSpriteAddressableID;
  bool ShowBloodOnBanner = false;

  ENGINE_RECORD((EventNameLocId, "EventLocId"), EventDescLocId, StartDateTimeUTC, EndDateTimeUTC, PlaylistId,
                ScoreNeeded, RentalBeanName, (Reward, "EventReward"), BackupReward, LTEWarmUpPeriod,
                BackgroundSpriteAddressableID, BannerMainRGBAValues, BannerSideRGBAValues, DescriptionTextRGBAValues,
                ScoreLabelRGBAValues, TimerBackdropRGBAValues, RewardSpriteAddressableID, WorldHubSpriteAddressableID,
                ShowBloodOnBanner);
};

/// The general settings of title data. A list that the JSON lacks is empty.
struct ServerSettings {
  int IAPPromptFrequencyDays = 3;
  int IAPPromptShowPastLevel = 5;
  bool CrashReportingEnabled = true;
  bool PurchaseAnalyticsProdMode = false;
  bool DebugToolsEnabled = true;
  int MaxDifficulty = 9;
  float TimeFreezeBoosterTime = 30;
  float ShieldBoosterDuration = 3;
  float MoneyTimeBoosterMultiplier = 10;
  float MoneyTimeDuration = 1;
  Kivo4::EnergySettings EnergySettings;
  std::vector<std::shared_ptr<MGPlaylistSettings>> MinigamesPlaylistSettings;
  std::shared_ptr<Kivo4::LimitedTimeEventSettings> LimitedTimeEventSettings;
  std::vector<std::shared_ptr<Kivo4::LimitedTimeEventSettings>> LimitedTimeEventArray;
  int AdWatchedLifeReward = 1;
  int NumLivesPruchaseable = 4;
  std::vector<Reward> OneVsOneWinnerReward;
  std::vector<Reward> OneVsOneLoserReward;
  int NumDailyGiftsClaimable = 3;
  int NumAdsToWatchForGrimbo = 5;
  int NumAdsToWatchForToodlum = 10;

  ENGINE_RECORD(IAPPromptFrequencyDays, IAPPromptShowPastLevel, CrashReportingEnabled, PurchaseAnalyticsProdMode,
                DebugToolsEnabled, MaxDifficulty, TimeFreezeBoosterTime, ShieldBoosterDuration,
                MoneyTimeBoosterMultiplier, MoneyTimeDuration, EnergySettings, MinigamesPlaylistSettings,
                LimitedTimeEventSettings, LimitedTimeEventArray, AdWatchedLifeReward, NumLivesPruchaseable,
                OneVsOneWinnerReward, OneVsOneLoserReward, NumDailyGiftsClaimable, NumAdsToWatchForGrimbo,
                NumAdsToWatchForToodlum);
};

} // namespace Kivo4
