/*
 * Keeps the state of the simulated service and writes its events to the "engine" file once
 * collection has started.
 */
#include "sdk/analytics/EngineAnalyticsService.h"

#include "engine/base/AppStatic.h"
#include "engine/reflect/Record.h"
#include "engine/tasks/Wait.h"

using namespace Engine;

namespace Sdk::Analytics {

namespace {
AppStatic<EngineAnalyticsService> instance;
}

EngineAnalyticsService& EngineAnalyticsService::Instance() {
  return *instance;
}

Task<> EngineAnalyticsService::InitialiseAsync(std::string environmentName) {
  // Only the first call does anything; a later one returns without changing the environment.
  if (state != State::Uninitialised)
    co_return;
  state = State::Initialising;
  Environment = std::move(environmentName);
  // Set before the event fires, so listeners that ask already see Initialised.
  state = State::Initialised;
  OnInitialised();
}

// Events sent before StartDataCollection are dropped, not queued, and Transaction goes through the
// same test.
void EngineAnalyticsService::RecordEvent(const std::string& name, const Parameters& parameters) const {
  if (collecting)
    Record("engine", name, parameters);
}

void EngineAnalyticsService::Transaction(const std::string& productId, double amount,
                                         const std::string& currency) const {
  RecordEvent("transaction", {{"productId", productId}, {"amount", amount}, {"currency", currency}});
}

} // namespace Sdk::Analytics
