#pragma once

#include "backend/models/ServerSettings.h"
#include "engine/scene/Component.h"
#include "framework/services/IService.h"
#include "sdk/playfab/PlayerCalls.h"

namespace Kivo4 {

ENGINE_DEFINE_ENUM(ELimitedTimeEventState, ComingSoon, Playable, Expired, Null);

/// The client's view of the limited-time event. It keeps nothing: each question asks the settings and the clock anew.
class LTEService : public Engine::Component,
                   public Nimbrel::GameFramework::IServiceAsync,
                   public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  using Leaderboard = std::vector<Sdk::PlayFab::PlayerLeaderboardEntry>;

  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Buying A Space Station..."; }
  std::string FinalLoadingMessage() const override { return "Learning To Fly..."; }

  /// Null when there is no event.
  std::shared_ptr<LimitedTimeEventSettings> LTE() const;
  bool LTEExists() const { return LTE() != nullptr; }
  int MaxScore() const { return LTEExists() ? LTE()->ScoreNeeded : 0; }
  std::string GetCurrentLTEName() const { return LTEExists() ? LTE()->EventNameLocId : ""; }

  /// An event that has not begun is `Expired` until its warm-up starts.
  ELimitedTimeEventState GetEventState() const;
  /// From the start plus the warm-up period, which is negative, onwards.
  bool GetIsLTEInWarmup() const;
  /// Null without an event, or when no playlist has its id.
  std::shared_ptr<MGPlaylistSettings> GetEventPlaylist() const;

  Engine::Task<Leaderboard> FetchGlobalLeaderboard(int entriesCount) const;
  Engine::Task<Leaderboard> FetchLTELeaderboard(int entriesCount) const;
  /// By display name, so never for a player without one.
  Engine::Task<bool> WasPlayerTopThree() const;

  /// These two show the reward screen if something was granted, and fetch the player's records whatever happened.
  Engine::Task<> GrantPlayerLTEBaseReward();
  /// Does nothing until the event has ended, or once it has been asked for. It runs on by itself.
  void TryClaimTopThreeReward();

  /// Zeroes the player's event progress if it belongs to an event of another name.
  Engine::Task<> ShouldResetLTEData();

private:
  static constexpr int topThreeRepresentation = 3;

  Engine::Task<> ClaimTopThreeReward();
  Engine::Task<> OnReFetch();

  ENGINE_TYPE(LTEService);
};

} // namespace Kivo4
