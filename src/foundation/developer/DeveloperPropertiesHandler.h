#pragma once

#include "engine/base/OrderedMap.h"

namespace Nimbrel::DeveloperStatus {

struct DeveloperProperty {
  /// Warns of a blank key.
  DeveloperProperty(std::string key, std::string remoteValue);

  std::string key;
  std::string remoteValue;
};

/// Takes in the remote properties, once, and only for a developer.
class DeveloperPropertiesHandler {
public:
  void Setup(const Engine::OrderedMap<std::string, std::string>& remoteProperties);

private:
  bool setup = false;
  std::vector<DeveloperProperty> properties;
};

} // namespace Nimbrel::DeveloperStatus
