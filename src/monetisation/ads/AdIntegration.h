#pragma once

#include "monetisation/ads/AdDataResponses.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/attribution/AttributionSession.h"

namespace Kivo4 {

/// Starts the attribution service and passes on the id that it gives the device. Its revenue estimate and conversion
/// values are for a platform that has them; here they are constants.
class AdIntegration {
public:
  static constexpr char adjustAdidKey[] = "AdjustAdid";

  static AdIntegration& Instance();
  /// "1.2.3" gives 1002003. Throws for more than three parts or one that is no number.
  static int GetVersion(std::string_view text);

  /// Only the first call does anything.
  void Init();
  static std::string GetAdjustAdid();
  static void attributionChangedDelegate(const Sdk::Attribution::AttributionData& attribution);

  static int GetBannerSeenCount();
  static int GetInterstitialSeenCount();
  static int GetRewardSeenCount();
  static int GetIapCount();
  float GetRevenue() const;

  static void SeenBannerAd() {}
  static void SeenInterstitialAd() {}
  static void SeenRewardAd() {}
  static void IapPurchased(float /*amount*/, std::string_view /*currencyCode*/ = {}) {}
  static void GetCPM(std::string_view /*countryCode*/) {}
  static void GetServerData() {}
  static bool IsTimespanValid() { return false; }
  static int GetConversionValue() { return 0; }
  static int CheckATTStatus() { return 3; }
  static void SetMaxTracking(bool tracking);
  bool OnTrackingAuthorisationComplete(const Engine::Delegate<void(bool)>& callback) const;

  /// Revenue for a thousand adverts.
  float bannerCPM = 1, interstitialCpm = 22, rewardCpm = 30;
  /// Never filled on this platform.
  std::optional<ResponseData> data;
  Engine::Event<bool> onTrackingAuthorisationComplete;
  Engine::Event<std::string> onAdjustIdReceived;

private:
  void StartAdjust();
  void OnSessionReport(const std::string& id, int occasion) const;

  bool initStarted = false;
};

} // namespace Kivo4
