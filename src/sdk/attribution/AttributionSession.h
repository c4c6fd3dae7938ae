#pragma once

#include "engine/base/Delegate.h"
#include "engine/tasks/Task.h"

namespace Sdk::Attribution {

struct AttributionData {
  std::optional<double> CostAmount;
  std::string CostCurrency;
  std::optional<std::string> CostType;
};

struct AttributionSession {
  std::string appToken;
  /// Both are given the device's attribution id. The simulated service never fails.
  Engine::Delegate<void(std::string)> onCreated, onFailed;
  /// On the first run only.
  Engine::Delegate<void(const AttributionData&)> onAttributionChanged;
};

/// Both do nothing without the player's consent: no session, and an empty id.
Engine::Task<> Start(AttributionSession session);
Engine::Task<std::string> GetAdid();

} // namespace Sdk::Attribution
