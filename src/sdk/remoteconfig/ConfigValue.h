#pragma once

#include <cstdint>
#include <string>

namespace Sdk::RemoteConfig {

/// One parameter as the service delivers it: a text, read as whatever its user expects.
struct ConfigValue {
  std::string StringValue;

  /// 0 for a text that is no such number.
  std::int64_t LongValue() const;
  double DoubleValue() const;
  /// True for "true", "yes", "on" and "1" in any letter case.
  bool BooleanValue() const;

  bool operator==(const ConfigValue&) const = default;
};

} // namespace Sdk::RemoteConfig
