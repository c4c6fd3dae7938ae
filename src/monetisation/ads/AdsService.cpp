/*
 * Decides when the player may be offered a rewarded advert or interrupted by an interstitial, and
 * runs the show through AdManager. A caller asks RewardAdAvailable or InterstitialAdAvailable
 * first and then awaits the matching Show method, which leads to Present; AdManager's callbacks
 * complete the task that Present returns. Both cooldowns are measured on the server's clock, but
 * the last reward is read from the player's server data and the last interstitial from local
 * preferences. Limits and switches come from the remote configuration, each with a value for when
 * its key is absent.
 */
#include "monetisation/ads/AdsService.h"

#include "backend/ServerService.h"
#include "backend/platform/FirebaseMessagingService.h"
#include "backend/platform/IRemoteConfigService.h"
#include "core/audio/IAudioService.h"
#include "core/constants/RemoteConfigKeys.h"
#include "core/settings/RemoteConfigValue.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "engine/storage/Preferences.h"
#include "events/EventManager.h"
#include "events/StoreEvents.h"
#include "framework/NbLog.h"
#include "framework/services/DeclareService.h"
#include "framework/services/Service.h"
#include "monetisation/InitScene.h"
#include "monetisation/ads/AdIntegrationInitService.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/ads/AdPlacement.h"
#include "monetisation/ads/AdType.h"
#include "monetisation/analytics/IAnalyticsInitService.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;
using namespace Nimbrel::Ads;
using Nimbrel::Events::EventManager;

namespace Kivo4 {

namespace {

// Stamps are written and read back with this one format, so both sides must change together. It
// keeps whole seconds: a show that ended at 12:00:00.9 is stored as 12:00:00.
constexpr char StampFormat[] = "MM/dd/yyyy HH:mm:ss";

template <class... Args> void Note(fmt::format_string<Args...> text, Args&&... args) {
  Nimbrel::NbLog::Log(fmt::format(text, std::forward<Args>(args)...), "AdsService");
}

DateTime ServerNow() {
  return ServerService::Server()->ServerTimeUTCNow();
}

const RemoteConfigValue* FindSetting(const std::string& key) {
  const RemoteConfigTable& values = Service::Get<IRemoteConfigService>()->ConfigValues();
  return values.contains(key) ? &values.at(key) : nullptr;
}

std::int64_t Number(const std::string& key, std::int64_t fallback) {
  return FindSetting(key) ? FindSetting(key)->LongValue() : fallback;
}

bool IsOn(const std::string& key) {
  return (FindSetting(key) && FindSetting(key)->BooleanValue()) || Platform::IsEditor();
}

// The editor is ready even without a manager, to match the Show methods, which skip the real
// advert there.
bool IsReady(AdType type, AdPlacement placement) {
  return Platform::IsEditor() || (AdManager::HasInstance() &&
                                  AdManager::Instance()->IsAdAvailable(type, std::string(EnumName(placement)), true));
}

/// A second request would take the callbacks from the show that is running, and announce its end too early.
bool IsShowing(AdType type) {
  return AdManager::HasInstance() && AdManager::Instance()->IsAdPlaying(type);
}

/// Shows an advert with the sound off. A rewarded one counts if its reward came before it closed; an interstitial
/// counts as soon as it is clicked or closed.
Task<bool> Present(Ref<AdsService> sender, AdType type, AdPlacement placement) {
  if (IsShowing(type))
    return TaskFromResult(false);

  const std::string where(EnumName(placement));
  const bool rewarded = type == AdType::RewardedVideo;
  // The callbacks hold copies, so the flag is shared for a reward noted in onAdReward to be seen
  // in onAdClosed. It starts true for an interstitial, which has no reward to wait for.
  const auto earned = std::make_shared<bool>(!rewarded);
  const CompletionSource<bool> answer;
  // Sound returns before the result is set, so code resumed by the answer already runs with audio
  // on.
  const auto end = [answer](bool result) {
    Service::Get<IAudioService>()->UnMuteAudio();
    answer.SetResult(result);
  };

  AdCallbackEvents callbacks;
  callbacks.onAdError = [=](AdType, std::string problem) {
    end(false);
    Log::Error("An error occurred showing the ad ({}): {}", where, problem);
  };
  callbacks.onAdOpened = [=](AdType, std::string) {
    Service::Get<IAudioService>()->MuteAudio();
    Note("Ad opened ({})", where);
    EventManager::Fire(sender.Get(), Events::AdOpenedEvent{type, placement});
  };
  callbacks.onAdReward = [=](AdType, std::string) {
    *earned = true;
    Note("Ad reward received ({})", where);
  };
  callbacks.onAdClosed = [=](AdType, std::string) {
    end(*earned);
    Note("Ad closed ({})", where);
  };
  if (!rewarded)
    callbacks.onAdClicked = [=](AdType, std::string) { answer.SetResult(true); };

  Note("Attempting to show {} ad at placement: {}", rewarded ? "reward" : "interstitial", where);
  // After a refusal no closing callback can be counted on, so the task is completed here;
  // otherwise its awaiter could wait for ever.
  if (!AdManager::Instance()->ShowAd(type, callbacks, where))
    end(false);
  return answer.GetTask();
}

} // namespace

ENGINE_REGISTER(AdsService, type) {
  DeclareService(type).DependsOn<ServerService, MaxSdkService, FirebaseMessagingService, IAnalyticsInitService>();
}

Task<> AdsService::InitEssentials() {
  if (!MayLoad("AdsService"))
    co_return;
  const auto manager = AdManager::Instance();
  if (!manager) {
    Log::Info("Could not find the Instance of AdManager.");
    co_return;
  }
  co_await manager->SetupAdServicesAsync().Task();
  // A cooldown doesn't carry over from the last session: with MinValue as the last show, the first
  // interstitial has no wait to serve.
  Preferences::SetString(InterstitialTimerKey, DateTime::MinValue().ToString(StampFormat));
}

// The remote configuration

std::int64_t AdsService::InterstitialAdRechargeTime() const {
  return Number(RemoteConfigKeys::InterstitialAdsCooldownTimer, 0);
}

bool AdsService::InterstitialAdsEnabled() const {
  return IsOn(RemoteConfigKeys::InterstitialAdsEnabled);
}

// InterstitialAdAvailable doesn't look at this number or at the two quit switches below, so a
// caller that wants them respected has to test them itself. A missing key gives -1, which any
// count of games meets.
std::int64_t AdsService::InterstitialAdMinimumGamesPlayed() const {
  return Number(RemoteConfigKeys::InterstitialMinigameMinimum, -1);
}

bool AdsService::InterstitialAdsEORQuitEnabled() const {
  return IsOn(RemoteConfigKeys::InterstitialEORAdsEnabled);
}

bool AdsService::InterstitialAdsPauseMenuQuitEnabled() const {
  return IsOn(RemoteConfigKeys::InterstitialPauseMenuAdsEnabled);
}

std::int64_t AdsService::RewardAdsFreeCoinsWorldHubAmount() const {
  return Number(RemoteConfigKeys::RewardAdsFreeCoinWorldHubAmount, -1);
}

// The player

bool AdsService::UserOwnsAdRemovalItems() const {
  const auto inventory = ServerService::User()->Inventory();
  return inventory && std::ranges::any_of(inventory->Items(), [](const auto& item) {
           return item->ItemClass() == CatalogueItemKeys::AdRemoval;
         });
}

bool AdsService::UserHasCompletedFTUE() const {
  // The test is for these exact numbers, not for a threshold: a player at step 4 passes, and one
  // who moves on to step 5 doesn't.
  const int step = ServerService::User()->SecondaryData()->NextFTUEStep;
  return step != 0 && step != 3 && step != 5 && step != 8;
}

bool AdsService::UserIsDeveloperUser() const {
  return ServerService::User()->IsDevUser();
}

// Rewarded adverts

DateTime AdsService::LastRewardAdWatched() const {
  return ServerService::User()->SecondaryData()->LastRewardAdUTC;
}

TimeSpan AdsService::TimeUntilNextRewardAd() const {
  return NextRewardAdTime() - ServerNow();
}

bool AdsService::RewardAdReady(AdPlacement placement) {
  return IsReady(AdType::RewardedVideo, placement);
}

bool AdsService::RewardAdAvailable(AdPlacement placement) {
  // The wait must be strictly over: after a reward at 12:00:00 an offer is still refused at
  // 12:01:00 exactly. The interstitial cooldown, in contrast, counts as expired at zero.
  const bool due = ServerNow() > NextRewardAdTime();
  Note("Reward ad available for {}: ServerService.Server.ServerTimeUTCNow > NextRewardAdTime: {}", EnumName(placement),
       FormatBool(due));
  // Asked even when the wait isn't over, so that a load can start meanwhile.
  const bool ready = RewardAdReady(placement);
  Note("Reward ad available for {}: Reward Ad Ready: {}", EnumName(placement), FormatBool(ready));
  return due && ready;
}

Task<bool> AdsService::ShowRewardAd(AdPlacement placement) {
  if (IsShowing(AdType::RewardedVideo))
    co_return false;
  // In the editor and for developers the reward is granted at once, and the event still fires as
  // after a real show.
  bool earned = true;
  if (!Platform::IsEditor() && !UserIsDeveloperUser())
    earned = co_await TriggerRewardAd(placement);
  EventManager::Fire(this, Events::AdFinishedEvent{AdType::RewardedVideo, earned, placement});
  co_return earned;
}

Task<bool> AdsService::TriggerRewardAd(AdPlacement placement) {
  return Present(this, AdType::RewardedVideo, placement);
}

// Interstitials

DateTime AdsService::LastInterstitialAdWatched() const {
  // A missing stamp reads as MinValue, and so does one that can't be parsed. Either way the
  // cooldown counts as over, so a damaged stamp can't block interstitials for good.
  const std::string stamp = Preferences::GetString(InterstitialTimerKey, DateTime::MinValue().ToString(StampFormat));
  const auto time = DateTime::TryParseExact(stamp, StampFormat);
  if (!time)
    Log::Error("Failed to parse date time: {}, for last viewed interstitial ad: it is not of the form {}", stamp,
               StampFormat);
  return time.value_or(DateTime::MinValue());
}

DateTime AdsService::NextInterstitialAdTime() const {
  // With a recharge time of 120 and a last show at 12:00:00, the next is due at 12:02:00; at
  // 12:01:30 there are 30 seconds left.
  return LastInterstitialAdWatched().AddSeconds(static_cast<double>(InterstitialAdRechargeTime()));
}

TimeSpan AdsService::TimeUntilNextInterstitialAd() const {
  return NextInterstitialAdTime() - ServerNow();
}

bool AdsService::InterstitialCooldownExpired() const {
  const TimeSpan left = TimeUntilNextInterstitialAd();
  const bool expired = left <= TimeSpan::Zero();
  Note("Checking cooldown, past cooldown time: {0} (Server Time: {1}, time till next interstital {2}), allowing "
       "interstitials: {0}",
       FormatBool(expired), ServerNow().ToString(StampFormat), left.ToString());
  return expired;
}

bool AdsService::InterstitialAdReady(AdPlacement placement) {
  const bool ready = IsReady(AdType::Interstitial, placement);
  Note("Insterstitial ad ready for {}: {}", EnumName(placement), FormatBool(ready));
  return ready;
}

bool AdsService::InterstitialAdAvailable(AdPlacement placement) {
  // These three results are taken first so that each can be logged, and so that readiness is asked
  // for even when another rule refuses. The log leaves out ad removal, the FTUE and developers: if
  // all three logged tests passed and the advert is still unavailable, one of those refused it.
  const bool enabled = InterstitialAdsEnabled();
  const bool expired = InterstitialCooldownExpired();
  const bool ready = InterstitialAdReady(placement);
  const bool available =
      enabled && !UserOwnsAdRemovalItems() && UserHasCompletedFTUE() && !UserIsDeveloperUser() && expired && ready;
  for (const auto& [test, passed] : {std::pair{"Firebase enabled", enabled},
                                     {"Interstitial Cooldown Expired", expired},
                                     {"Interstitial Ad Ready", ready}})
    Note("Insterstitial ad available for {}: {} ({}: {})", EnumName(placement), FormatBool(available), test,
         FormatBool(passed));
  return available;
}

Task<bool> AdsService::ShowInterstitialAd(AdPlacement placement) {
  if (IsShowing(AdType::Interstitial))
    co_return false;
  bool shown = true;
  if (!Platform::IsEditor())
    shown = co_await TriggerInterstitialAd(placement);
  // The time is taken after the show has been awaited, so the cooldown runs from the advert's end
  // or click, not from its opening.
  const std::string now = ServerNow().ToString(StampFormat);
  Note("Showed insterstitial ad. Current time: {}. Cooldown {}", now, InterstitialAdRechargeTime());
  Preferences::SetString(InterstitialTimerKey, now);
  Preferences::Save();
  EventManager::Fire(this, Events::AdFinishedEvent{AdType::Interstitial, true, placement});
  co_return shown;
}

Task<bool> AdsService::TriggerInterstitialAd(AdPlacement placement) {
  return Present(this, AdType::Interstitial, placement);
}

} // namespace Kivo4
