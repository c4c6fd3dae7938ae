#pragma once

#include "backend/models/Reward.h"

namespace Kivo4 {

struct FriendshipData {
  std::string FriendPlayfabTitleId;
  Engine::DateTime LastGiftedUTC;

  /// Negative while the next gift must wait; its size is then the time left.
  Engine::TimeSpan GetTimeSpanToNextGift() const { return Engine::DateTime::UtcNow() - LastGiftedUTC.AddHours(24); }

  ENGINE_RECORD((FriendPlayfabTitleId, "FriendPlayfabId"), LastGiftedUTC);
};

/// A challenge between two friends. A score of 0 means "not played".
struct OneVsOneTagData {
  std::string AttMasterId;
  int AttScore = 0;
  int DefScore = 0;
  Engine::DateTime AttUTC;

  ENGINE_RECORD(AttMasterId, AttScore, DefScore, AttUTC);
};

/// Settings, store, social and tutorial state.
struct UserSecondaryData {
  std::string ServerErrorMessage;
  bool PushNotificationsDisabled = false;
  Engine::DateTime LastRewardAdUTC;
  Reward LastClaimedStoreDailyGift;
  int NumFreeGiftsCollectedToday = 0;
  Reward ActiveStoreDailyGift;
  /// Keyed by the JSON text of a `OneVsOneTagData`. Neither client nor host fills it.
  std::map<std::string, Reward> ClaimableOneVsOneRewards;
  /// The tutorial section to run next; 99 once it is finished.
  int NextFTUEStep = 0;
  std::vector<FriendshipData> Friendships;
  bool FirstAreaCompleted = false;
  Engine::DateTime QuestGenerationTime;
  int GrimboAdsWatched = 0;
  int ToodlumAdsWatched = 0;

  ENGINE_RECORD(ServerErrorMessage, PushNotificationsDisabled, LastRewardAdUTC, LastClaimedStoreDailyGift,
                NumFreeGiftsCollectedToday, ActiveStoreDailyGift, ClaimableOneVsOneRewards, NextFTUEStep, Friendships,
                FirstAreaCompleted, QuestGenerationTime, GrimboAdsWatched, ToodlumAdsWatched);
};

} // namespace Kivo4
