/*
 * Holds the player's properties in one map shared by the whole application.
 */
#include "sdk/analytics/UserProperties.h"

#include "engine/base/AppStatic.h"

namespace Sdk::Analytics {

using namespace Engine;

namespace {
AppStatic<OrderedMap<std::string, std::string>> properties;
}

// Only a missing value erases; an empty string is stored like any other.
void SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
  if (value)
    (*properties)[name] = *value;
  else
    properties->erase(name);
}

// Returns the live map, so later changes show through the reference.
const OrderedMap<std::string, std::string>& UserProperties() {
  return *properties;
}

} // namespace Sdk::Analytics
