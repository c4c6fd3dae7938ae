/*
 * Declares the simulated mobile service, whose outcomes are chosen through options in the
 * application's settings, and logs its events only with consent.
 */
#pragma once

#include "engine/reflect/Record.h"
#include "engine/tasks/Task.h"
#include "sdk/analytics/EventFile.h"
#include "sdk/consent/Consent.h"

namespace Sdk::Analytics {

ENGINE_DEFINE_ENUM(DependencyStatus, Available, UnavailableDisabled, UnavailableOther);

struct MobileAnalyticsOptions {
  DependencyStatus dependencies = DependencyStatus::Available;
  // Empty means that the request succeeds; any other text is handed back as its error.
  std::string advertisingIdError;
};

struct AdvertisingIdAnswer {
  std::string id;
  std::string error;
};
Engine::Task<AdvertisingIdAnswer> RequestAdvertisingId();

/// The simulated mobile analytics service. Its answers come on a later frame.
namespace MobileAnalytics {

Engine::Task<DependencyStatus> CheckAndFixDependencies();
Engine::Task<std::string> AppInstanceId();
// Consent is asked at each call, so a change applies from the next event. An event without consent
// is lost.
inline void LogEvent(const std::string& name, const Parameters& parameters = {}) {
  if (Consent::MayCollect())
    Record("mobile", name, parameters);
}

} // namespace MobileAnalytics

} // namespace Sdk::Analytics
