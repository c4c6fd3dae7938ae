#pragma once

#include "engine/base/DateTime.h"
#include "engine/reflect/Record.h"
#include "foundation/async/AsyncResult.h"
#include "foundation/objects/SerialisableInterface.h"
#include "foundation/objects/WiredPairEvent.h"
#include "foundation/singletons/MonoSingleton.h"
#include "monetisation/ads/AdType.h"
#include "monetisation/ads/IAdService.h"

namespace Nimbrel::Ads {

/// One of something for each event of an advert.
template <class Handler> struct PerAdEvent {
  Handler onAdError, onAdOpened, onAdStarted, onAdClicked, onAdClosed, onAdEnded, onAdReward;

  const Handler& operator[](AdEventType event) const {
    return *std::array{&onAdError, &onAdOpened, &onAdStarted, &onAdClicked, &onAdClosed, &onAdEnded, &onAdReward}
        [static_cast<std::size_t>(event)];
  }
};

using AdCallbackEvents = PerAdEvent<AdEventDel>;

/// Sends each request to the first service that supports its type, applies the settings' buffer periods, and relays
/// the services' events to the last requester of that type and to its own listeners. A refusal is logged, not thrown.
class AdManager : public Singleton::MonoSingleton<AdManager> {
public:
  using AdEvt = Objects::WiredPairEvent<AdType, std::string>;
  using TestAdUsabilityFunc = Engine::Delegate<bool(AdType, std::string)>;
  using ServiceList = std::vector<std::shared_ptr<IAdService>>;

  struct PersistentAdEvents : PerAdEvent<AdEvt> {
    ENGINE_RECORD(onAdError, onAdOpened, onAdStarted, onAdClicked, onAdClosed, onAdEnded, onAdReward);
  };

  static std::vector<AdType> ForAdsInMask(AdMask mask);

  bool Initialise() override;
  void Shutdown() override;
  /// Settled when it returns. The mediation service always comes last; a second set-up fails.
  Async::AsyncResult<bool> SetupAdServicesAsync(AdManagerSettings settings = {}, ServiceList services = {});
  void CloseAdServices();

  bool IsSetup() const { return !adServices.empty(); }
  bool AreAdsReady() const { return areAdsReady; }
  bool AreAdsPlaying() const { return activeAdsMask != 0; }
  bool IsAdPlaying(AdType type) const { return (activeAdsMask & MaskOf(type)) != 0; }
  /// Null when there is none.
  std::shared_ptr<IAdService> GetSupportedAdService(AdType type) const;
  template <class TAdService> std::shared_ptr<TAdService> GetAdService() const {
    for (const auto& service : adServices)
      if (auto found = std::dynamic_pointer_cast<TAdService>(service))
        return found;
    return nullptr;
  }

  /// With `loadAd`, a missing advert is fetched for next time.
  bool IsAdAvailable(AdType type, const std::string& placement, bool loadAd);
  bool LoadAd(AdType type, const std::string& placement);
  bool ShouldPlayAd(AdType type, const std::string& placement) const;
  bool CanPlayAd(AdType type, const std::string& placement, bool loadAd);
  /// True once the show has begun. The callbacks stay until the next request of the type.
  bool ShowAd(AdType type, AdCallbackEvents callbacks = {}, const std::string& placement = {});
  bool SetBannerState(bool show, AdCallbackEvents callbacks = {}, const std::string& placement = {});
  void SetBannerStateUI(bool show) { SetBannerState(show); }
  std::optional<Async::AsyncResult<AdReward>> GetAdRewardAsync(AdType type) const;

  /// Blocks the types for `seconds` from now; with `checkLongerBuffer`, never for less than they were.
  void SetBufferPeriod(AdMask types, float seconds, bool checkLongerBuffer);
  void SetAdActiveState(AdType type, bool active);
  void RaiseEvent(AdEventType event, AdType type, const std::string& additional);

  PersistentAdEvents adEvents;
  /// Any false blocks a show.
  std::vector<TestAdUsabilityFunc> OnExternalTestAdUsability;

private:
  /// The type's service, if the manager is ready and the type is a single, enabled one.
  std::shared_ptr<IAdService> UsableService(AdType type);
  void OnAdEvent(AdEventType event, AdType type, std::string additional);
  void LogAdError(AdType type, const std::string& description) const;
  void PrepareNextAd(AdType type, const std::string& placement);

  bool setupAdsOnInit = true;
  Objects::SerialisableInterface<IAdService> externalAdService;

  ServiceList adServices;
  bool areAdsReady = false;
  AdMask activeAdsMask = 0;
  std::map<AdType, AdCallbackEvents> temporaryCallbacks;
  std::map<AdType, Engine::DateTime> previousAdTimestamp;

  ENGINE_TYPE(AdManager);
};

} // namespace Nimbrel::Ads
