/*
 * Plays the part of an advert network by raising a show's events without displaying anything; a
 * banner stays open until HideBanner raises its closing events.
 */
#include "monetisation/ads/NoAdsService.h"

#include "engine/base/Log.h"

using namespace Engine;

namespace Nimbrel::Ads {

bool NoAdsService::ShowAd(AdType type, const std::string& placement) {
  Log::Info("NoAdsService is showing a {} ad, with placement '{}'...", EnumName(type), placement);
  OnAdEvent(AdEventType::AdOpened, type, placement);
  OnAdEvent(AdEventType::AdStarted, type, placement);
  // A banner stops after two events, AdOpened and AdStarted, where an interstitial goes on to
  // raise four.
  if (type == AdType::Banner)
    return true;
  OnAdEvent(AdEventType::AdClosed, type, placement);
  OnAdEvent(AdEventType::AdEnded, type, placement);
  if (type != AdType::Interstitial)
    OnAdEvent(AdEventType::AdReward, type, placement);
  return true;
}

void NoAdsService::HideBanner() {
  Log::Info("NoAdsService is hiding the banner ad...");
  OnAdEvent(AdEventType::AdClosed, AdType::Banner, "");
  OnAdEvent(AdEventType::AdEnded, AdType::Banner, "");
}

} // namespace Nimbrel::Ads
