/*
 * Registers the analytics settings with the engine's reflection as a scriptable singleton, and
 * decides whether the running build counts as a debug one.
 */
#include "monetisation/analytics/AnalyticsOverrides.h"

#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Nimbrel::Analytics {

ENGINE_REGISTER(AnalyticsOverrides, type) {
  using Self = AnalyticsOverrides;
  type.Base<ScriptableSingleton<Self>>()
      .Declare(Singleton::ScriptableSingletonAttribute{"Nimbrel/Analytics/AnalyticsOverrides", true, true})
      .Field("sendAnalyticsEvents", &Self::sendAnalyticsEvents)
      .Field("forceDebugBuild", &Self::forceDebugBuild)
      .Field("enabledSystems", &Self::enabledSystems)
      .Field("diagnosticRefreshInterval", &Self::diagnosticRefreshInterval)
      .Field("analyticsEventNames", &Self::analyticsEventNames)
      .Field("analyticsParamsNames", &Self::analyticsParamsNames)
      .Field("analyticsSdkKeys", &Self::analyticsSdkKeys)
      .Field("sendAppSessionEvents", &Self::sendAppSessionEvents)
      .Field("logSuccessfulAnalyticsEvents", &Self::logSuccessfulAnalyticsEvents);
}

// One yes is enough. A release build that was installed by another route than the store still
// counts as debug, so forceDebugBuild left at false does not by itself mean production.
bool AnalyticsOverrides::IsDebugBuild() const {
  return forceDebugBuild || Platform::IsDevelopmentBuild() || Platform::GetInstallMode() != InstallMode::Store;
}

} // namespace Nimbrel::Analytics
