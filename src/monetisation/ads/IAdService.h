#pragma once

#include "foundation/async/AsyncResult.h"
#include "monetisation/ads/AdType.h"

namespace Nimbrel::Ads {

/// Any number of `AdType` bits.
using AdMask = int;
constexpr AdMask MaskOf(AdType type) {
  return static_cast<AdMask>(type);
}

enum class AdEventType { AdError, AdOpened, AdStarted, AdClicked, AdClosed, AdEnded, AdReward };

/// The text is an error's description, the ad unit or the reward, as the service supplies it.
using AdEventDel = Engine::Delegate<void(AdType, std::string)>;

struct AdManagerSettings {
  std::string userId;
};

struct AdServiceSettings {
  AdManagerSettings managerSettings;
  bool hasTrackingConsent = false;
};

struct AdReward {
  std::string id;
  double currencyAmount = 0;
  std::string currencyName;
};

/// An advert network, as the ad manager sees it.
class IAdService {
public:
  virtual ~IAdService() = default;

  virtual std::string ServiceName() const = 0;
  virtual bool Initialise(const AdServiceSettings& settings) = 0;
  virtual void Shutdown() = 0;
  virtual bool IsAdSupported(AdType type) const = 0;
  virtual bool IsAdAvailable(AdType type, const std::string& placement) const = 0;
  /// Both are true once it has begun; the outcome arrives as events.
  virtual bool LoadAd(AdType type, const std::string& placement) = 0;
  virtual bool ShowAd(AdType type, const std::string& placement) = 0;
  virtual void HideBanner() = 0;
  /// Fails unless a service knows better.
  virtual Async::AsyncResult<AdReward> GetAdRewardAsync(AdType type);

  Engine::Event<AdEventType, AdType, std::string> OnAdEvent;
};

} // namespace Nimbrel::Ads
