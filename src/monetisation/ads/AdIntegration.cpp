/*
 * Starts the attribution service once and spreads the id it gives the device. Init leads to
 * StartAdjust, which subscribes PassOnId, raises the event with the stored id and then starts the
 * service with two session reports that both end in OnSessionReport. The id is kept in
 * Preferences, so a report saves it only while none is stored. The advert counts are read from
 * Preferences too and feed the revenue estimate.
 */
#include "monetisation/ads/AdIntegration.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/storage/Preferences.h"
#include "monetisation/ads/AdsOverrides.h"
#include "monetisation/analytics/AnalyticsDebugMenu.h"
#include "monetisation/analytics/AnalyticsManager.h"

using namespace Engine;
using namespace Nimbrel::Analytics;

namespace Kivo4 {

namespace {

AppStatic<AdIntegration> instance;

// An empty id is dropped here because StartAdjust raises the event even when nothing is stored
// yet.
void PassOnId(std::string id) {
  if (id.empty())
    return;
  Log::Warning("Setting the adjust ID to 1");
  AnalyticsDebugMenu::Values().AdjustAdID = id;
  AnalyticsManager::SetQonversionUserProperty(Sdk::Analytics::UserPropertyKey::AdjustAdId, id);
}

Task<> LogIds() {
  const std::string id = co_await Sdk::Attribution::GetAdid();
  Log::Info("[Adjust] The service's id is {} the stored one",
            id == AdIntegration::GetAdjustAdid() ? "the same as" : "not");
}

} // namespace

AdIntegration& AdIntegration::Instance() {
  return *instance;
}

// Works in base 1000 and counts missing parts as 0: "1.2" goes through 1 and 1002 to 1002000.
// Results sort like the versions only while the second and third parts stay below 1000.
int AdIntegration::GetVersion(std::string_view text) {
  const auto parts = Split(Trim(text), '.');
  if (parts.size() > 3)
    throw InvalidOperationException(
        fmt::format("Version string cannot be longer then 3 levels deep, given string: {}", text));
  int version = 0;
  for (std::size_t part = 0; part < 3; ++part)
    version = version * 1000 + (part < parts.size() ? ParseInt(parts[part]) : 0);
  return version;
}

void AdIntegration::Init() {
  if (!std::exchange(initStarted, true))
    StartAdjust();
}

void AdIntegration::StartAdjust() {
  Log::Info("[Adjust] starting adjust");
  const std::string& token = Nimbrel::Ads::AdsOverrides::Instance()->adjustAppToken;
  AnalyticsDebugMenu::Values().AdjustAppToken = token;
  // Subscribing has to come before the raise below, or PassOnId would miss an id kept from an
  // earlier run.
  onAdjustIdReceived += &PassOnId;
  onAdjustIdReceived(GetAdjustAdid());

  // The returned lambda holds `this`, so the object must outlive both reports. The occasion only
  // marks the log line.
  const auto report = [this](const char* text, int occasion) {
    return [=, this](std::string id) {
      Log::Info("{}", text);
      OnSessionReport(id, occasion);
    };
  };
  Sdk::Attribution::Start({token, report("[Adjust] Adjust successfully created session.", 2),
                           report("[Adjust] Adjust failed to create session.", 3), &attributionChangedDelegate})
      .Detach();
  LogIds().Detach();
}

// Success and failure are treated alike: a report that finds no stored id saves its own and raises
// the event. Once an id is stored, further reports change nothing.
void AdIntegration::OnSessionReport(const std::string& id, int occasion) const {
  if (!GetAdjustAdid().empty())
    return;
  Log::Warning("Setting the adjust ID to {}", occasion);
  Preferences::SetString(adjustAdidKey, id);
  onAdjustIdReceived(id);
}

std::string AdIntegration::GetAdjustAdid() {
  return Preferences::GetString(adjustAdidKey);
}

void AdIntegration::attributionChangedDelegate(const Sdk::Attribution::AttributionData& attribution) {
  // A missing amount is sent as -1 and a missing type as the text NULL, so both fields are present
  // either way.
  AnalyticsManager::SendAnalyticEvent("adjustAttribution",
                                      {{"adjAttrCostAmount", attribution.CostAmount.value_or(-1)},
                                       {"adjAttrCostCurrency", attribution.CostCurrency},
                                       {"adjAttrCostType", attribution.CostType.value_or("NULL")}},
                                      All);
}

int AdIntegration::GetBannerSeenCount() {
  return Preferences::GetInt("AdBanner");
}

int AdIntegration::GetInterstitialSeenCount() {
  return Preferences::GetInt("AdInterstitial");
}

int AdIntegration::GetRewardSeenCount() {
  return Preferences::GetInt("AdReward");
}

int AdIntegration::GetIapCount() {
  return Preferences::GetInt("AdIAP");
}

// With the default rates, 2000 banners, 500 interstitials, 100 rewards and 3 purchases give 2 + 11
// + 3 + 3 = 19.
float AdIntegration::GetRevenue() const {
  const auto times = [](float cpm, int count) { return cpm * static_cast<float>(count) / 1000; };
  return times(bannerCPM, GetBannerSeenCount()) + times(interstitialCpm, GetInterstitialSeenCount()) +
         times(rewardCpm, GetRewardSeenCount()) + static_cast<float>(GetIapCount());
}

void AdIntegration::SetMaxTracking(bool /*tracking*/) {
  Log::Info("14.5 Set max tracking");
}

// Reports true without asking anyone: the listeners hear first, then the callback, which may be
// empty.
bool AdIntegration::OnTrackingAuthorisationComplete(const Delegate<void(bool)>& callback) const {
  onTrackingAuthorisationComplete(true);
  if (callback)
    callback(true);
  return true;
}

} // namespace Kivo4
