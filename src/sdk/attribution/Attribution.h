#pragma once

#include "engine/base/OrderedMap.h"

#include <string>

/// The simulated attribution service. Nothing leaves the machine.
namespace Sdk::Attribution {

/// Sets a value that would accompany every report.
void AddGlobalCallbackParameter(const std::string& key, std::string value);
const Engine::OrderedMap<std::string, std::string>& GlobalCallbackParameters();

} // namespace Sdk::Attribution
