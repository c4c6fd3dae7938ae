#pragma once

#include "engine/base/OrderedMap.h"

#include <optional>
#include <string>

/// What the simulated mobile analytics service knows of the player. Nothing leaves the machine.
namespace Sdk::Analytics {

/// No value clears the property.
void SetUserProperty(const std::string& name, const std::optional<std::string>& value);
const Engine::OrderedMap<std::string, std::string>& UserProperties();

} // namespace Sdk::Analytics
