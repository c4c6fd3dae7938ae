/*
 * Keeps one app-wide ordered map of callback parameters, which callers write by key and read back
 * through a reference to the map itself.
 */
#include "sdk/attribution/Attribution.h"

#include "engine/base/AppStatic.h"

namespace Sdk::Attribution {

using namespace Engine;

namespace {
AppStatic<OrderedMap<std::string, std::string>> globalParameters;
}

void AddGlobalCallbackParameter(const std::string& key, std::string value) {
  (*globalParameters)[key] = std::move(value);
}

const OrderedMap<std::string, std::string>& GlobalCallbackParameters() {
  return *globalParameters;
}

} // namespace Sdk::Attribution
