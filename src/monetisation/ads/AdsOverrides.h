#pragma once

#include "engine/reflect/Record.h"
#include "foundation/singletons/ScriptableSingleton.h"
#include "monetisation/ads/AdType.h"
#include "monetisation/ads/IAdService.h"

namespace Nimbrel::Ads {

struct AdEnabledMapping {
  AdMask key = 0;
  bool value = false;

  ENGINE_RECORD(key, value);
};

struct AdTimeMapping {
  AdMask key = 0;
  float value = 0;

  ENGINE_RECORD(key, value);
};

/// When an advert of `primary` closes, the others must wait so many seconds.
struct SympathyAdTimeMapping {
  AdMask primary = 0;
  std::vector<AdTimeMapping> benefactors;

  ENGINE_RECORD(primary, benefactors);
};

/// The Android values are the ones in use. Never log a key.
struct MaxSDKSettings {
  bool useVerboseLogging = true;
  std::string iosSdkKey;
  std::string androidSdkKey;
  std::string iosRewardedAdUnitID = "rewardedAd";
  std::string androidRewardedAdUnitID = "rewardedAd";
  std::string iosInterstitialAdUnitID = "interstitialAd";
  std::string androidInterstitialAdUnitID = "interstitialAd";
  std::string iosBannerAdUnitID = "bannerAd";
  std::string androidBannerAdUnitID = "bannerAd";
  std::vector<std::string> iosTestDeviceAdvertisingIdentifiers;
  std::vector<std::string> androidTestDeviceAdvertisingIdentifiers;

  ENGINE_RECORD(useVerboseLogging, iosSdkKey, androidSdkKey, iosRewardedAdUnitID, androidRewardedAdUnitID,
                iosInterstitialAdUnitID, androidInterstitialAdUnitID, iosBannerAdUnitID, androidBannerAdUnitID,
                iosTestDeviceAdvertisingIdentifiers, androidTestDeviceAdvertisingIdentifiers);
};

struct IronSourceSDKSettings {
  bool useClientSideCallbacks = true;
  std::string iosSdkKey;
  std::string androidSdkKey;

  ENGINE_RECORD(useClientSideCallbacks, iosSdkKey, androidSdkKey);
};

struct FyberSDKSettings {
  std::string iosAppId;
  std::string androidAppId;
  std::string iosSecurityToken;
  std::string androidSecurityToken;

  ENGINE_RECORD(iosAppId, androidAppId, iosSecurityToken, androidSecurityToken);
};

/// The rules of each advert type. In every list, the first entry that names a type answers for it.
class AdsOverrides : public Singleton::ScriptableSingleton<AdsOverrides> {
public:
  bool IsAdTypeEnabled(AdType type) const;
  /// In seconds.
  float GetAdTypeBufferPeriod(AdType type) const;
  std::vector<AdTimeMapping> GetSympatheticBufferPeriods(AdType type) const;

  void SetAdEnabledState(AdMask types, bool enabled);
  void SetAdBufferPeriod(AdMask types, float seconds);
  /// An earlier entry that also names other types stays in front.
  void SetSympatheticBufferPeriods(AdMask types, std::vector<AdTimeMapping> benefactors);

  bool defaultAdEnabledState = true;
  std::vector<AdEnabledMapping> specificAdEnabledStates{{MaskOf(AdType::Offerwall), false}};
  float defaultAdBufferPeriod = 0;
  std::vector<AdTimeMapping> specificAdBufferPeriod{{MaskOf(AdType::Interstitial), 90}};
  std::vector<SympathyAdTimeMapping> sympathyAdBufferPeriods;
  AdMask initialLoadAds = MaskOf(AdType::RewardedVideo) | MaskOf(AdType::Interstitial);
  AdMask reloadOnCloseAds = initialLoadAds;
  std::string logErrorAsWarningRegex;
  MaxSDKSettings maxSdkSettings;
  IronSourceSDKSettings ironSourceSdkSettings;
  FyberSDKSettings fyberSdkSettings;
  /// Never log it.
  std::string adjustAppToken;

private:
  ENGINE_TYPE(AdsOverrides);
};

} // namespace Nimbrel::Ads
