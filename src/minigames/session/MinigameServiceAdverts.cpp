// The interstitials that the session service shows between rounds and on leaving.
#include "minigames/session/MinigameService.h"

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "monetisation/ads/AdsService.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {
namespace {

/// False when there was none to show.
Task<bool> ShowInterstitialIfAvailable() {
  // The result only tells whether an advert was put on screen. One closed early still yields true,
  // since `watched` reaches nothing but the log, so the callers report a cut-short advert as
  // viewed too.
  const auto ads = Service::Get<AdsService>();
  if (!ads->InterstitialAdAvailable(AdPlacement::Interstitial)) {
    Log::Info("Interstitial Ad not available.");
    co_return false;
  }
  const bool watched = co_await ads->ShowInterstitialAd(AdPlacement::Interstitial);
  Log::Info("Interstitial Ad watchedUntilEnd {}", FormatBool(watched));
  if (!watched)
    Log::Info("Didnt watch till end");
  co_return true;
}

void ReportInterstitial(Object* sender, std::string occasion) {
  Nimbrel::Events::EventManager::Fire(
      sender,
      Events::AnalyticsAdViewedEvent{"Interstital", EnumName(AdPlacement::Interstitial), std::move(occasion), 0});
}

} // namespace

Task<> MinigameService::TryShowInterstitialAdMinigameRound() {
  // The minimum is a floor and not an interval: with a minimum of 9, a count of 8 returns here,
  // while 9 and 10 both go on to the advert.
  if (SessionMinigamesPlayed() < Service::Get<AdsService>()->InterstitialAdMinimumGamesPlayed()) {
    Log::Info("Not 9th minigame: {}", SessionMinigamesPlayed());
    co_return;
  }
  TogglePauseGame();
  // The task is kept and awaited through Settled, which hands a failure back as a value, so the
  // second toggle is reached even when the advert fails. The result is read only after that,
  // because the two toggles must stay paired.
  const Task<bool> advert = ShowInterstitialIfAvailable();
  co_await advert.Settled();
  TogglePauseGame();
  if (advert.Result())
    ReportInterstitial(this, "Minigame transition");
}

Task<> MinigameService::TryShowInterstitialAdMinigameQuit(bool quitFromPauseMenu) {
  const auto ads = Service::Get<AdsService>();
  // Used in the log and as the tail of the reported occasion, which becomes "Minigame Quit Pause"
  // or "Minigame Quit EOR".
  const std::string source = quitFromPauseMenu ? "Pause" : "EOR";
  if (!(quitFromPauseMenu ? ads->InterstitialAdsPauseMenuQuitEnabled() : ads->InterstitialAdsEORQuitEnabled()))
    Log::Info("Interstitials on the {} quit option are switched off in the remote configuration.", source);
  else if (co_await ShowInterstitialIfAvailable())
    ReportInterstitial(this, "Minigame Quit " + source);
}

} // namespace Kivo4
