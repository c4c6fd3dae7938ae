/*
 * Answers the mobile service's requests from the application's settings and from stored ids.
 */
#include "sdk/analytics/MobileAnalytics.h"

#include "engine/scene/Application.h"
#include "engine/tasks/Wait.h"

using namespace Engine;

namespace Sdk::Analytics {

Task<AdvertisingIdAnswer> RequestAdvertisingId() {
  co_await NextFrame();
  const std::string& error = App().Settings().Options<MobileAnalyticsOptions>().advertisingIdError;
  // Exactly one of the two fields is filled: a configured error leaves the id empty, and no error
  // gives the stored id.
  co_return {error.empty() ? StableId("_SimulatedAdvertisingId") : "", error};
}

Task<DependencyStatus> MobileAnalytics::CheckAndFixDependencies() {
  co_return App().Settings().Options<MobileAnalyticsOptions>().dependencies;
}

Task<std::string> MobileAnalytics::AppInstanceId() {
  co_return StableId("_SimulatedAppInstance");
}

} // namespace Sdk::Analytics
