#include "sdk/attribution/AttributionSession.h"

#include "engine/storage/Preferences.h"
#include "engine/tasks/Wait.h"
#include "sdk/analytics/EventFile.h"
#include "sdk/consent/Consent.h"

using namespace Engine;

namespace Sdk::Attribution {

namespace {
constexpr char IdKey[] = "_SimulatedAttributionId";
}

Task<> Start(AttributionSession session) {
  // Without consent there is no session, and no id is made for the device.
  if (!Consent::MayCollect())
    co_return;
  const bool firstRun = !Preferences::HasKey(IdKey);
  session.onCreated(co_await GetAdid());
  if (firstRun)
    session.onAttributionChanged({});
}

Task<std::string> GetAdid() {
  co_await NextFrame();
  co_return Consent::MayCollect() ? Analytics::StableId(IdKey) : "";
}

} // namespace Sdk::Attribution
