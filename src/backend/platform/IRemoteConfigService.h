#pragma once

#include "core/settings/RemoteConfigValue.h"
#include "engine/base/OrderedMap.h"

namespace Kivo4 {

using RemoteConfigTable = Engine::OrderedMap<std::string, RemoteConfigValue>;

class IRemoteConfigService {
public:
  virtual ~IRemoteConfigService() = default;

  /// By `RemoteConfigKeys`. Any key may be absent.
  virtual const RemoteConfigTable& ConfigValues() const = 0;
  virtual void SetRemoteConfigValue(const std::string& key, RemoteConfigValue value) = 0;
};

} // namespace Kivo4
