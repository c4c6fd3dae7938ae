// No advert network is connected yet: nothing is ever available.
#include "monetisation/ads/AdsService.h"
#include "engine/reflect/Register.h"
#include "framework/services/DeclareService.h"
#include "monetisation/ads/AdIntegrationInitService.h"
using namespace Engine;
namespace Kivo4 {
ENGINE_REGISTER(AdsService, type) {
  DeclareService(type);
}
ENGINE_REGISTER(AdIntegrationInitService, type) {
  DeclareService(type);
}
Task<> AdsService::InitEssentials() {
  co_return;
}
std::int64_t AdsService::RewardAdsFreeCoinsWorldHubAmount() const {
  return 0;
}
bool AdsService::UserOwnsAdRemovalItems() const {
  return false;
}
bool AdsService::InterstitialAdsEnabled() const {
  return false;
}
bool AdsService::InterstitialAdsEORQuitEnabled() const {
  return false;
}
bool AdsService::InterstitialAdsPauseMenuQuitEnabled() const {
  return false;
}
bool AdsService::UserHasCompletedFTUE() const {
  return false;
}
std::int64_t AdsService::InterstitialAdMinimumGamesPlayed() const {
  return 50;
}
TimeSpan AdsService::TimeUntilNextRewardAd() const {
  return {};
}
TimeSpan AdsService::TimeUntilNextInterstitialAd() const {
  return {};
}
Task<bool> AdsService::ShowRewardAd(AdPlacement) {
  co_return false;
}
Task<bool> AdsService::ShowInterstitialAd(AdPlacement) {
  co_return false;
}
bool AdsService::RewardAdAvailable(AdPlacement) {
  return false;
}
bool AdsService::RewardAdReady(AdPlacement) {
  return false;
}
bool AdsService::InterstitialAdAvailable(AdPlacement) {
  return false;
}
bool AdsService::InterstitialAdReady(AdPlacement) {
  return false;
}
} // namespace Kivo4
