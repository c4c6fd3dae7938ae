#include "sdk/analytics/MobileAnalytics.h"

#include "engine/scene/Application.h"
#include "engine/tasks/Wait.h"

using namespace Engine;

namespace Sdk::Analytics {

Task<DependencyStatus> MobileAnalytics::CheckAndFixDependencies() {
  co_await NextFrame();
  co_return App().Settings().Options<MobileAnalyticsOptions>().dependencies;
}

Task<std::string> MobileAnalytics::AppInstanceId() {
  co_await NextFrame();
  co_return StableId("_SimulatedAppInstance");
}

} // namespace Sdk::Analytics
