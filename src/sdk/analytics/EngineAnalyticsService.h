#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/OrderedMap.h"
#include "engine/tasks/Task.h"
#include "sdk/analytics/EventFile.h"

namespace Sdk::Analytics {

/// The simulated analytics of the engine's maker. It records nothing until it is told to collect.
class EngineAnalyticsService {
public:
  enum class State { Uninitialised, Initialising, Initialised };

  static EngineAnalyticsService& Instance();

  Engine::Task<> InitialiseAsync(std::string environmentName);
  State GetState() const { return state; }
  void StartDataCollection() { collecting = true; }
  static std::string UserId() { return StableId("_SimulatedAnalyticsUser"); }
  void RecordEvent(const std::string& name, const Parameters& parameters = {}) const;
  void Transaction(const std::string& productId, double amount, const std::string& currency) const;

  Engine::Event<> OnInitialised;
  std::string Environment;
  std::string ExternalUserId;
  bool LimitUserTracking = false;
  /// What a crash report would carry.
  Engine::OrderedMap<std::string, std::string> CrashMetadata;

private:
  State state = State::Uninitialised;
  bool collecting = false;
};

} // namespace Sdk::Analytics
