/*
 * Brings up the advertising services in two steps and then ties the player's ids to them. The
 * first service checks Firebase, initialises mediation and starts attribution. The second depends
 * on it, and gives mediation and attribution the analytics ids. Both copy what they use into the
 * values of AnalyticsDebugMenu. In the editor only attribution is started.
 */
#include "monetisation/ads/AdIntegrationInitService.h"

#include "backend/models/Version.h"
#include "backend/platform/FirebaseMessagingService.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "engine/storage/Preferences.h"
#include "framework/NbLog.h"
#include "framework/services/DeclareService.h"
#include "monetisation/ads/AdIntegration.h"
#include "monetisation/ads/AdsOverrides.h"
#include "monetisation/analytics/AnalyticsDebugMenu.h"
#include "monetisation/analytics/AnalyticsInitService.h"
#include "monetisation/analytics/QonversionService.h"
#include "sdk/analytics/MobileAnalytics.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/mediation/Mediation.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;
using Nimbrel::Analytics::AnalyticsDebugMenu;
using Sdk::Mediation::Mediation;

namespace Kivo4 {

namespace {
constexpr char LogSource[] = "AdIntegrationInitService";
}

ENGINE_REGISTER(AdIntegrationInitService, type) {
  // The mediation and attribution services start only once the player has answered the consent form.
  DeclareService(type)
      .DependsOn<Nimbrel::UIPanels::UIPanelService, Analytics::QonversionService, Analytics::AndroidConsentService>();
}

// InitEssentials below reads the user id from AnalyticsInitService and writes to the mediation
// instance that AdIntegrationInitService sets up, so both must come first.
ENGINE_REGISTER(MaxSdkService, type) {
  DeclareService(type).DependsOn<Analytics::AnalyticsInitService, AdIntegrationInitService, FirebaseMessagingService>();
}

// The stored number is the inverse of the flag: 0 means first open, 1 means opened before.
bool AdIntegrationInitService::IsFirstOpen() {
  return Preferences::GetInt(FirstOpenKey) == 0;
}

void AdIntegrationInitService::SetIsFirstOpen(bool value) {
  Preferences::SetInt(FirstOpenKey, value ? 0 : 1);
  Preferences::Save();
}

void AdIntegrationInitService::TryShowDebugger() {
  if (Mediation::Instance().IsInitialised())
    Mediation::Instance().ShowDebugger();
  else
    Nimbrel::NbLog::Log("Tried to show mediation debugger but MaxSDK is not initialised.", LogSource);
}

// A Firebase status other than Available throws, and then neither mediation nor attribution is
// started by this call.
Task<> AdIntegrationInitService::InitEssentials() {
  if (!Platform::IsEditor()) {
    const auto status = co_await Sdk::Analytics::MobileAnalytics::CheckAndFixDependencies();
    if (status != Sdk::Analytics::DependencyStatus::Available)
      throw InvalidOperationException(fmt::format("Could not resolve Firebase dependencies: {}", EnumName(status)));
    Nimbrel::NbLog::Log("Firebase initialised successfully", LogSource);

    // The key is put in place before Initialise is called, and the debug values repeat what was
    // set.
    Mediation::Instance().SdkKey = Nimbrel::Ads::AdsOverrides::Instance()->maxSdkSettings.androidSdkKey;
    AnalyticsDebugMenu::Values().MaxSdkKey = Mediation::Instance().SdkKey;
    AnalyticsDebugMenu::Values().MaxSdkVersion = Mediation::Version;
    co_await Mediation::Instance().Initialise();
    Nimbrel::NbLog::Log("MaxSDK initialised successfully.", LogSource);
  }
  // Outside the editor check, so attribution starts there as well. Elsewhere it waits until
  // mediation has finished initialising.
  AdIntegration::Instance().Init();
}

Task<> MaxSdkService::InitEssentials() {
  if (Platform::IsEditor())
    co_return;
  // A failure is logged and goes no further, so the caller sees a normal finish. Whatever was set
  // before the exception stays set.
  try {
    const std::string instanceId = co_await Sdk::Analytics::MobileAnalytics::AppInstanceId();
    auto& shown = AnalyticsDebugMenu::Values();
    shown.DdnaUserID = Analytics::AnalyticsInitService::GetUserID();
    // The placeholder keeps the joined id in one shape: user "42" without a Firebase id becomes
    // "nofirebaseid__42".
    shown.FirebaseID = instanceId.empty() ? "nofirebaseid" : instanceId;
    shown.MaxUserID = Mediation::Instance().UserId = shown.FirebaseID + "__" + shown.DdnaUserID;
    Sdk::Attribution::AddGlobalCallbackParameter("DDNAID", shown.DdnaUserID);
    // Tests the id itself and not the shown value, so the placeholder never goes out as a callback
    // parameter.
    if (!instanceId.empty())
      Sdk::Attribution::AddGlobalCallbackParameter("FirebaseID", instanceId);
  } catch (const std::exception& error) {
    Log::Error("Failed to initialise ads: {}", error.what());
  }
}

} // namespace Kivo4
