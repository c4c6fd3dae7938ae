#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Object.h"
#include "framework/services/IService.h"
#include "monetisation/ads/AdPlacement.h"

namespace Kivo4 {

class IKivo4AdsService {
public:
  virtual ~IKivo4AdsService() = default;

  /// Negative once it has passed.
  virtual Engine::TimeSpan TimeUntilNextRewardAd() const = 0;
  /// True when the player has earned the reward.
  virtual Engine::Task<bool> ShowRewardAd(AdPlacement placement) = 0;
  /// Whether one may be offered now. Asking starts a load if none is ready.
  virtual bool RewardAdAvailable(AdPlacement placement) = 0;
  virtual bool RewardAdReady(AdPlacement placement) = 0;

  virtual Engine::TimeSpan TimeUntilNextInterstitialAd() const = 0;
  /// False only when the show was refused or the advert failed.
  virtual Engine::Task<bool> ShowInterstitialAd(AdPlacement placement) = 0;
  virtual bool InterstitialAdAvailable(AdPlacement placement) = 0;
  virtual bool InterstitialAdReady(AdPlacement placement) = 0;
};

/// The game's rules for when adverts may be offered or may interrupt, on top of the ad manager.
class AdsService : public Engine::Object,
                   public Nimbrel::GameFramework::IServiceAsync,
                   public Nimbrel::GameFramework::IServiceLoadingMessage,
                   public IKivo4AdsService {
public:
  static constexpr char InterstitialTimerKey[] = "InterstitialTimer";

  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Pasting Posters..."; }

  /// From the remote configuration.
  std::int64_t InterstitialAdRechargeTime() const;
  bool InterstitialAdsEnabled() const;
  std::int64_t InterstitialAdMinimumGamesPlayed() const;
  bool InterstitialAdsEORQuitEnabled() const;
  bool InterstitialAdsPauseMenuQuitEnabled() const;
  std::int64_t RewardAdsFreeCoinsWorldHubAmount() const;

  bool UserOwnsAdRemovalItems() const;
  /// Far enough to be shown interstitials.
  bool UserHasCompletedFTUE() const;
  bool UserIsDeveloperUser() const;

  Engine::DateTime LastRewardAdWatched() const;
  Engine::DateTime NextRewardAdTime() const { return LastRewardAdWatched().AddMinutes(1); }
  Engine::TimeSpan TimeUntilNextRewardAd() const override;
  Engine::Task<bool> ShowRewardAd(AdPlacement placement) override;
  bool RewardAdAvailable(AdPlacement placement) override;
  bool RewardAdReady(AdPlacement placement) override;
  /// The show itself, without the short cuts for developers.
  Engine::Task<bool> TriggerRewardAd(AdPlacement placement);

  Engine::DateTime LastInterstitialAdWatched() const;
  Engine::DateTime NextInterstitialAdTime() const;
  Engine::TimeSpan TimeUntilNextInterstitialAd() const override;
  bool InterstitialCooldownExpired() const;
  Engine::Task<bool> ShowInterstitialAd(AdPlacement placement) override;
  bool InterstitialAdAvailable(AdPlacement placement) override;
  bool InterstitialAdReady(AdPlacement placement) override;
  Engine::Task<bool> TriggerInterstitialAd(AdPlacement placement);

private:
  ENGINE_TYPE(AdsService);
};

} // namespace Kivo4
