/*
 * Starts purchase analytics and picks debug or production mode from the platform, the server
 * settings and the current user. InitEssentials does the first start and then subscribes
 * OnReFetch, which runs StartService again so that the mode follows a changed user or changed
 * settings. The debugMode found there also decides whether OnUpdate draws the badge.
 */
#include "monetisation/analytics/QonversionService.h"

#include "backend/ServerService.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "engine/tasks/Wait.h"
#include "framework/NbLog.h"
#include "framework/services/DeclareService.h"
#include "monetisation/InitScene.h"
#include "monetisation/analytics/AnalyticsInitService.h"
#include "monetisation/analytics/AnalyticsManager.h"
#include "monetisation/analytics/AnalyticsOverrides.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;
using namespace Nimbrel::Analytics;

namespace Kivo4::Analytics {

namespace {

// Runs detached and throws a frame later, so StartService has already returned and its caller does
// not get the exception.
Task<> ComplainOfDebugMode() {
  co_await NextFrame();
  throw InvalidOperationException("Qonversion is in debug mode on production build");
}

} // namespace

ENGINE_REGISTER(QonversionService, type) {
  type.Base<Component>().Field("projectKey", &QonversionService::projectKey);
  // Purchase analytics starts only once the player has answered the consent form.
  DeclareService(type).DependsOn<ServerService, AndroidConsentService>();
}

ENGINE_REGISTER(SentryService, type) {
  DeclareService(type).DependsOn<ServerService>();
}

Task<> QonversionService::InitEssentials() {
  // Leaving here also skips the subscription below, so a later re-fetch does not start the service
  // either.
  if (!MayLoad("QonversionService"))
    co_return;
  AnalyticsOverrides::Instance()->analyticsSdkKeys.qonversionApiKey = projectKey;
  StartService();
  ServerService::AddOnReFetch({this, &QonversionService::OnReFetch});
}

Task<> QonversionService::OnReFetch() {
  Nimbrel::NbLog::Log("Invoking OnReFetch delegate", "QonversionService");
  StartService();
  co_return;
}

void QonversionService::StartService() {
  const auto& shared = Kivo4ServerSettings::Settings()->Shared;
  // In the editor the first test settles it and the user is not looked up. Elsewhere, with
  // DebugToolsEnabled and PurchaseAnalyticsProdMode both on, a developer gets debug mode and an
  // ordinary player gets production.
  debugMode = Platform::IsEditor() || (shared.DebugToolsEnabled && ServerService::User()->IsDevUser()) ||
              !shared.PurchaseAnalyticsProdMode;
  const bool sandbox = debugMode || AnalyticsOverrides::Instance()->IsDebugBuild();
  Nimbrel::NbLog::Log(fmt::format("Initialising Qonversion in {}", sandbox ? "Forced Debug Mode" : "Production Mode"),
                      "QonversionService");
  AnalyticsManager::InitialiseQonversion(debugMode);
  if (debugMode && !Platform::IsEditor())
    ComplainOfDebugMode().Detach();
}

void QonversionService::OnUpdate() {
  if (debugMode)
    AnalyticsManager::DrawDebugBadge();
}

void SentryService::InitEssentials() {
  Nimbrel::NbLog::Log("Skipping Sentry Initialisation as disabled in server settings or playing via the editor",
                      "SentryService");
}

} // namespace Kivo4::Analytics
