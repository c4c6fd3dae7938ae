#include "sdk/attribution/AttributionSession.h"

#include "engine/storage/Preferences.h"
#include "engine/tasks/Wait.h"
#include "sdk/analytics/EventFile.h"

using namespace Engine;

namespace Sdk::Attribution {

namespace {
constexpr char IdKey[] = "_SimulatedAttributionId";
}

Task<> Start(AttributionSession session) {
  const bool firstRun = !Preferences::HasKey(IdKey);
  session.onCreated(co_await GetAdid());
  if (firstRun)
    session.onAttributionChanged({});
}

Task<std::string> GetAdid() {
  co_await NextFrame();
  co_return Analytics::StableId(IdKey);
}

} // namespace Sdk::Attribution
