/*
 * Starts analytics once consent has been dealt with: AndroidConsentService runs first as a service
 * of its own, then AnalyticsInitService brings up the engine's analytics and the manager, and
 * finally passes the user ids between them. The declared dependencies keep that order, which
 * matters because the consent status is read once and decides whether data collection starts.
 */
#include "monetisation/analytics/AnalyticsInitService.h"

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/reflect/Register.h"
#include "engine/storage/Preferences.h"
#include "engine/tasks/Wait.h"
#include "framework/NbLog.h"
#include "framework/services/DeclareService.h"
#include "monetisation/InitScene.h"
#include "monetisation/ads/AdIntegrationInitService.h"
#include "monetisation/analytics/AnalyticsManager.h"
#include "monetisation/analytics/AndroidConsentTracker.h"
#include "monetisation/analytics/QonversionService.h"
#include "sdk/analytics/EngineAnalyticsService.h"
#include "sdk/consent/Consent.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;
using namespace Nimbrel::Analytics;
using Sdk::Analytics::EngineAnalyticsService;

namespace Kivo4::Analytics {

namespace {

std::string StoredUserId() {
  return Preferences::GetString("DDSDK_USER_ID");
}

} // namespace

ENGINE_REGISTER(AndroidConsentService, type) {
  DeclareService(type);
}

ENGINE_REGISTER(AnalyticsInitService, type) {
  DeclareService(type).DependsOn<AdIntegrationInitService, QonversionService, AndroidConsentService>();
}

Task<> AndroidConsentService::InitEssentials() {
  return AndroidConsentTracker::UpdateConsentManagementAsync();
}

std::string AnalyticsInitService::GetUserID() {
  return StoredUserId().empty() ? EngineAnalyticsService::UserId() : StoredUserId();
}

Task<> AnalyticsInitService::InitEssentials() {
  if (!MayLoad("AnalyticsInitService"))
    co_return;
  const auto manager = AnalyticsManager::Instance();
  if (!manager) {
    Log::Info("Could not find the Instance of AnalyticsManager.");
    co_return;
  }
  auto& engine = EngineAnalyticsService::Instance();
  co_await engine.InitialiseAsync("production");

  using enum Sdk::Consent::ConsentStatus;
  const auto status = Sdk::Consent::Status();
  // NotRequired counts as consent, for players who need not be asked. With another status the
  // engine's analytics is initialised but collects nothing from here.
  const bool consents = status == Obtained || status == NotRequired;
  Nimbrel::NbLog::Log(fmt::format("Google consent info: {}", EnumName(status)), "AnalyticsInitService");
  Nimbrel::NbLog::Log(fmt::format("Consent to the engine's analytics: {}", FormatBool(consents)),
                      "AnalyticsInitService");
  if (consents)
    engine.StartDataCollection();

  manager->Initialise();
  // The properties below are set through the manager, so the start is held, one frame at a time,
  // until it reports that it is ready.
  while (!AnalyticsManager::InitialisationComplete())
    co_await NextFrame();

  // Without a stored id both of these stay unset, so that an empty text doesn't pass for a user.
  if (const std::string id = StoredUserId(); !id.empty()) {
    AnalyticsManager::SetQonversionCustomUserProperty("DeltaDNA", id);
    engine.ExternalUserId = id;
  }
  AnalyticsManager::SetQonversionCustomUserProperty("AnalyticsUserID", EngineAnalyticsService::UserId());
}

} // namespace Kivo4::Analytics
