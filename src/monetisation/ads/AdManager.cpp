/*
 * Stands between the game and the advert services: requests go down to a service, and its events
 * come back up. Set-up fills an ordered service list, starts every entry, subscribes to their
 * events and loads the first adverts. A show passes the availability check and then the external
 * tests and buffer period before it reaches the service. OnAdEvent keeps the mask of active types
 * and the timestamps current, and passes events to the requester and the listeners. Closing the
 * services empties the list, after which set-up may run again.
 */
#include "monetisation/ads/AdManager.h"

#include "engine/base/Log.h"
#include "engine/base/Regex.h"
#include "engine/reflect/Register.h"
#include "foundation/utilities/TimeUtils.h"
#include "monetisation/ads/AdsOverrides.h"
#include "monetisation/ads/MaxAdsService.h"

using namespace Engine;

namespace Nimbrel::Ads {

namespace {

// Accepts null, so a log line can be written even when no service supports the type.
std::string NameOf(const std::shared_ptr<IAdService>& service) {
  return service ? service->ServiceName() : "";
}

} // namespace

ENGINE_REGISTER(AdManager, type) {
  type.Base<MonoSingleton<AdManager>>()
      .Field("setupAdsOnInit", &AdManager::setupAdsOnInit)
      .Field("externalAdService", &AdManager::externalAdService)
      .Field("adEvents", &AdManager::adEvents)
      .Method("SetBannerStateUI", &AdManager::SetBannerStateUI);
}

// A mask of 3 gives RewardedVideo and Interstitial; 0 gives an empty list.
std::vector<AdType> AdManager::ForAdsInMask(AdMask mask) {
  std::vector<AdType> types = EnumValues<AdType>();
  std::erase_if(types, [=](AdType type) { return !(MaskOf(type) & mask); });
  return types;
}

// Start and end

bool AdManager::Initialise() {
  if (!MonoSingleton::Initialise())
    return false;
  if (setupAdsOnInit)
    SetupAdServicesAsync();
  return true;
}

void AdManager::Shutdown() {
  MonoSingleton::Shutdown();
  CloseAdServices();
}

Async::AsyncResult<bool> AdManager::SetupAdServicesAsync(AdManagerSettings settings, ServiceList services) {
  using Result = Async::AsyncResult<bool>;
  if (IsSetup()) {
    constexpr char problem[] = "AdManager is unable to setup Ad Service, service is already active";
    Log::Error("{}", problem);
    return Result::CreateAlreadyFailed(problem);
  }
  adServices = std::move(services);
  // Later loops call through each entry without a null check, so nulls have to go first.
  std::erase(adServices, nullptr);
  // A share in its memory keeps it callable after the scene has destroyed it.
  if (const Ref<IAdService> external = externalAdService.Interface())
    adServices.emplace_back(external.Watcher().Get()->shared_from_this(), external.Get());
  // GetSupportedAdService takes the first match, so the caller's services and the external one win
  // over this one for a type they share.
  adServices.push_back(std::make_shared<MaxAdsService>());

  // The loop goes on after a failure, so each service that cannot start gets its own log line. One
  // failure then closes them all, so a service must accept Shutdown even after its Initialise
  // returned false.
  bool allStarted = true;
  for (const auto& service : adServices)
    if (!service->Initialise({settings})) {
      Log::Error("Unable to initialise the identified ad service [{}]", NameOf(service));
      allStarted = false;
    }
  if (!allStarted) {
    CloseAdServices();
    return Result::CreateAlreadyCompleted(false);
  }
  // Subscribed only once all have started, and before the first loads, so that events from those
  // loads are heard.
  for (const auto& service : adServices)
    service->OnAdEvent += {this, &AdManager::OnAdEvent};

  const auto overrides = AdsOverrides::Instance();
  if (!overrides)
    Log::Error("AdsOverrides.Instance is null before attempting to use it");
  // Without settings the mask is 0 and nothing is loaded, but set-up still succeeds.
  for (const AdType type : ForAdsInMask(overrides ? overrides->initialLoadAds : 0))
    if (const auto service = GetSupportedAdService(type))
      service->LoadAd(type, "");
    else
      Log::Warning("Defined initial load ad type {} is not supported by any loaded service", EnumName(type));
  // Until this is set, UsableService refuses requests; the loads above go straight to the
  // services.
  areAdsReady = true;
  return Result::CreateAlreadyCompleted(true);
}

void AdManager::CloseAdServices() {
  // The exchange empties the list before the loop, so IsSetup is already false while the services
  // shut down. Each is unsubscribed first, so events it raises in Shutdown do not come back here.
  for (const auto& service : std::exchange(adServices, {})) {
    service->OnAdEvent -= {this, &AdManager::OnAdEvent};
    service->Shutdown();
  }
  areAdsReady = false;
}

// Requests

std::shared_ptr<IAdService> AdManager::GetSupportedAdService(AdType type) const {
  const auto service = std::ranges::find_if(adServices, [=](const auto& each) { return each->IsAdSupported(type); });
  return service == adServices.end() ? nullptr : *service;
}

// The first two refusals are raised as AdError events and so reach callbacks and listeners. A
// disabled type just gives null. A value such as 3 expands to two types, differs from the
// one-element list and is refused.
std::shared_ptr<IAdService> AdManager::UsableService(AdType type) {
  if (!areAdsReady)
    OnAdEvent(AdEventType::AdError, type, "Ad Service hasn't been setup");
  else if (ForAdsInMask(MaskOf(type)) != std::vector{type})
    OnAdEvent(AdEventType::AdError, type, "Can't test this functionality with a mask of Ad Type values");
  else if (AdsOverrides::Instance()->IsAdTypeEnabled(type))
    return GetSupportedAdService(type);
  return nullptr;
}

bool AdManager::IsAdAvailable(AdType type, const std::string& placement, bool loadAd) {
  const auto service = UsableService(type);
  if (!service)
    return false;
  if (service->IsAdAvailable(type, placement))
    return true;
  // The answer stays false even when the load is accepted; a later call finds the advert once it
  // is there.
  if (loadAd && !service->LoadAd(type, placement))
    Log::Error("AdManager via the service [{}] was unable to load a [{}]", NameOf(service), EnumName(type));
  return false;
}

// False also when an advert is already available, since nothing was loaded.
bool AdManager::LoadAd(AdType type, const std::string& placement) {
  const auto service = UsableService(type);
  return service && !service->IsAdAvailable(type, placement) && service->LoadAd(type, placement);
}

// A type without a timestamp has no wait. With a period of 90 seconds and a stamp 60 seconds old,
// the type stays blocked for 30 more.
bool AdManager::ShouldPlayAd(AdType type, const std::string& placement) const {
  if (!std::ranges::all_of(OnExternalTestAdUsability,
                           [&](const auto& test) { return !test || test(type, placement); })) {
    Log::Info("AdManager is not playing a [{}] ad due to the external usability test", EnumName(type));
    return false;
  }
  const auto stamp = previousAdTimestamp.find(type);
  if (stamp != previousAdTimestamp.end() &&
      stamp->second.AddSeconds(AdsOverrides::Instance()->GetAdTypeBufferPeriod(type)) > Utility::TimeUtils::Now()) {
    Log::Info("AdManager is not playing a [{}] ad due to being in the buffer period", EnumName(type));
    return false;
  }
  return true;
}

// Availability is asked first, so with `loadAd` a missing advert is requested even while the
// buffer period would block the show.
bool AdManager::CanPlayAd(AdType type, const std::string& placement, bool loadAd) {
  return IsAdAvailable(type, placement, loadAd) && ShouldPlayAd(type, placement);
}

bool AdManager::ShowAd(AdType type, AdCallbackEvents callbacks, const std::string& placement) {
  if (type == AdType::Banner && !GetSupportedAdService(type)) {
    Log::Error("AdManager had no services that support [Banner] ad");
    return false;
  }
  if (type == AdType::Banner && IsAdPlaying(type)) {
    Log::Warning("AdManager can't set the banner state to True as it is already in that state");
    return false;
  }
  if (!CanPlayAd(type, placement, true)) {
    // Drops the previous requester's callbacks, so later events of this type do not reach them.
    // The refused request's own callbacks are never stored.
    temporaryCallbacks.erase(type);
    if (type != AdType::Banner)
      Log::Error("Unable to play ad: {} - {}", EnumName(type), placement);
    return false;
  }
  // Callbacks and active state are set before the service is called, because it may raise events
  // from inside ShowAd.
  temporaryCallbacks[type] = std::move(callbacks);
  SetAdActiveState(type, true);
  if (GetSupportedAdService(type)->ShowAd(type, placement))
    return true;
  SetAdActiveState(type, false);
  Log::Error("AdManager was unable to show a [{}] ad", EnumName(type));
  return false;
}

bool AdManager::SetBannerState(bool show, AdCallbackEvents callbacks, const std::string& placement) {
  if (show)
    return ShowAd(AdType::Banner, std::move(callbacks), placement);
  // Hiding skips the ready and enabled checks, so a banner can still be taken down after its type
  // was disabled.
  const auto service = GetSupportedAdService(AdType::Banner);
  if (!service)
    Log::Error("AdManager had no services that support [Banner] ad");
  else if (!IsAdPlaying(AdType::Banner))
    Log::Warning("AdManager can't set the banner state to False as it is already in that state");
  else {
    // The callbacks are erased after the hide, so events raised during it still reach the
    // requester.
    service->HideBanner();
    temporaryCallbacks.erase(AdType::Banner);
    SetAdActiveState(AdType::Banner, false);
    return true;
  }
  return false;
}

std::optional<Async::AsyncResult<AdReward>> AdManager::GetAdRewardAsync(AdType type) const {
  const auto service = GetSupportedAdService(type);
  return service ? std::optional(service->GetAdRewardAsync(type)) : std::nullopt;
}

// Stores a shifted timestamp, because ShouldPlayAd adds the type's period again. For 30 seconds on
// a type with a period of 90, the stamp lies 60 seconds back, and 90 later is 30 from now.
// Changing the period afterwards therefore moves the end of the wait.
void AdManager::SetBufferPeriod(AdMask types, float seconds, bool checkLongerBuffer) {
  for (const AdType type : ForAdsInMask(types)) {
    const DateTime stamp =
        Utility::TimeUtils::Now().AddSeconds(seconds - AdsOverrides::Instance()->GetAdTypeBufferPeriod(type));
    // The later stamp wins, so a longer wait that is already running is not cut short.
    previousAdTimestamp[type] = checkLongerBuffer ? std::max(stamp, previousAdTimestamp[type]) : stamp;
  }
}

void AdManager::SetAdActiveState(AdType type, bool active) {
  activeAdsMask = active ? activeAdsMask | MaskOf(type) : activeAdsMask & ~MaskOf(type);
}

// Events

void AdManager::RaiseEvent(AdEventType event, AdType type, const std::string& additional) {
  // Works on a copy, so the callback may request another show, which replaces the stored entry,
  // while it is still running. Indexing adds an empty entry for a type that has none.
  if (const AdEventDel callback = temporaryCallbacks[type][event])
    callback(type, additional);
  adEvents[event](type, additional);
}

void AdManager::OnAdEvent(AdEventType event, AdType type, std::string additional) {
  using enum AdEventType;
  if (event == AdError)
    LogAdError(type, additional);
  // Updated before the event is raised, so a callback that asks IsAdPlaying gets the new state.
  if (event == AdError || event == AdOpened || event == AdClosed)
    SetAdActiveState(type, event == AdOpened);
  RaiseEvent(event, type, additional);
  // Runs after the callbacks and listeners. The text that comes with AdClosed serves as the
  // placement to reload.
  if (event == AdClosed)
    PrepareNextAd(type, additional);
  else if (event == AdEnded)
    previousAdTimestamp[type] = Utility::TimeUtils::Now();
}

void AdManager::LogAdError(AdType type, const std::string& description) const {
  const std::string text = fmt::format("Ad service [{}] encountered an error while playing a {} ad. ERROR: {}",
                                       NameOf(GetSupportedAdService(type)), EnumName(type), description);
  const std::string& harmless = AdsOverrides::Instance()->logErrorAsWarningRegex;
  // The pattern is matched against the service's description alone, not the whole log text. An
  // empty pattern is skipped, and the error stays an error.
  if (!harmless.empty() && Regex(harmless).IsMatch(description))
    Log::Warning("{}", text);
  else
    Log::Error("{}", text);
}

void AdManager::PrepareNextAd(AdType type, const std::string& placement) {
  if ((AdsOverrides::Instance()->reloadOnCloseAds & MaskOf(type)) && !IsAdAvailable(type, placement, true))
    Log::Warning("AdManager via the service [{}] was unable to reload a [{}] after the previous finished",
                 NameOf(GetSupportedAdService(type)), EnumName(type));
  // A rule of 30 seconds for Interstitial under RewardedVideo blocks interstitials for at least 30
  // seconds after a rewarded video closes.
  for (const auto& [types, seconds] : AdsOverrides::Instance()->GetSympatheticBufferPeriods(type))
    SetBufferPeriod(types, seconds, true);
}

} // namespace Nimbrel::Ads
