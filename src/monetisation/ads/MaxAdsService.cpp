/*
 * Translates between the advert manager's calls and the mediation SDK: loads and shows go out by
 * format and ad unit, and the SDK's notices come back through OnNotice as OnAdEvent. Initialise
 * subscribes to the notices and Shutdown unsubscribes, so events are passed on only between the
 * two. Full-screen adverts are loaded and then shown, while a banner is created by its first show
 * and afterwards just shown or hidden.
 */
#include "monetisation/ads/MaxAdsService.h"

#include "engine/base/Strings.h"
#include "monetisation/ads/AdsOverrides.h"

using namespace Engine;
using namespace Sdk::Mediation;

namespace Nimbrel::Ads {

namespace {

const MaxSDKSettings& SDKSettings() {
  return AdsOverrides::Instance()->maxSdkSettings;
}

bool FillsTheScreen(AdType type) {
  return type == AdType::RewardedVideo || type == AdType::Interstitial;
}

// Whatever isn't RewardedVideo becomes Interstitial here and in AdUnitOf, so callers must ask
// FillsTheScreen first, or a banner would be handled as an interstitial.
Format FormatOf(AdType type) {
  return type == AdType::RewardedVideo ? Format::Rewarded : Format::Interstitial;
}

const std::string& AdUnitOf(AdType type) {
  return type == AdType::RewardedVideo ? SDKSettings().androidRewardedAdUnitID
                                       : SDKSettings().androidInterstitialAdUnitID;
}

} // namespace

bool MaxAdsService::Initialise(const AdServiceSettings& settings) {
  Mediation::Instance().OnNotice += {this, &MaxAdsService::OnNotice};
  if (!Trim(settings.managerSettings.userId).empty())
    Mediation::Instance().UserId = settings.managerSettings.userId;
  return true;
}

void MaxAdsService::Shutdown() {
  // The exchange empties the record as it reads it, so a second Shutdown has no banner left to
  // destroy.
  if (const auto banner = std::exchange(bannerPlacement, std::nullopt))
    Mediation::Instance().DestroyBanner(*banner);
  Mediation::Instance().OnNotice -= {this, &MaxAdsService::OnNotice};
}

bool MaxAdsService::IsAdSupported(AdType type) const {
  return FillsTheScreen(type) || type == AdType::Banner;
}

// A banner is available without asking the SDK, since ShowAd creates it on demand.
bool MaxAdsService::IsAdAvailable(AdType type, const std::string& /*placement*/) const {
  return FillsTheScreen(type) ? Mediation::Instance().IsReady(FormatOf(type)) : type == AdType::Banner;
}

bool MaxAdsService::LoadAd(AdType type, const std::string& /*placement*/) {
  if (FillsTheScreen(type))
    Mediation::Instance().Load(FormatOf(type), AdUnitOf(type));
  return FillsTheScreen(type);
}

bool MaxAdsService::ShowAd(AdType type, const std::string& placement) {
  if (FillsTheScreen(type))
    Mediation::Instance().Show(FormatOf(type), AdUnitOf(type));
  else if (type == AdType::Banner) {
    if (!bannerPlacement) {
      // A blank placement falls back on the configured ad unit. The first choice sticks: later
      // placements are ignored until Shutdown clears it.
      bannerPlacement = Trim(placement).empty() ? SDKSettings().androidBannerAdUnitID : placement;
      Mediation::Instance().CreateBanner(*bannerPlacement);
    }
    Mediation::Instance().SetBannerShown(*bannerPlacement, true);
  }
  return IsAdSupported(type);
}

void MaxAdsService::HideBanner() {
  if (bannerPlacement)
    Mediation::Instance().SetBannerShown(*bannerPlacement, false);
}

void MaxAdsService::OnNotice(Format format, Notice notice, const std::string& adUnit, const std::string& detail) {
  using enum AdEventType;
  const AdType type = format == Format::Rewarded       ? AdType::RewardedVideo
                      : format == Format::Interstitial ? AdType::Interstitial
                                                       : AdType::Banner;
  switch (notice) {
  // A finished load has no counterpart in AdEventType, so it isn't passed on.
  case Notice::Loaded: break;
  case Notice::LoadFailed:
  case Notice::DisplayFailed: OnAdEvent(AdError, type, fmt::format("Error with [{}]\n{}", adUnit, detail)); break;
  case Notice::Displayed:
    OnAdEvent(AdOpened, type, adUnit);
    OnAdEvent(AdStarted, type, adUnit);
    break;
  case Notice::Clicked: OnAdEvent(AdClicked, type, adUnit); break;
  case Notice::RewardReceived: OnAdEvent(AdEventType::AdReward, type, detail); break;
  case Notice::Hidden:
    OnAdEvent(AdClosed, type, adUnit);
    OnAdEvent(AdEnded, type, adUnit);
    break;
  }
}

} // namespace Nimbrel::Ads
