#pragma once

#include "sdk/remoteconfig/ConfigValue.h"

#include <optional>

namespace Kivo4 {

/// One remote-configuration parameter in four views: the service's own, until any of them is set.
class RemoteConfigValue {
public:
  RemoteConfigValue() = default;
  explicit RemoteConfigValue(Sdk::RemoteConfig::ConfigValue sourceValue) : sourceValue(std::move(sourceValue)) {}
  /// A view that the text does not fit is 0 or false. Only "true" is true.
  explicit RemoteConfigValue(std::string value);

  const std::string& StringValue() const { return sourceValue ? sourceValue->StringValue : stringValue; }
  std::int64_t LongValue() const { return sourceValue ? sourceValue->LongValue() : longValue; }
  double DoubleValue() const { return sourceValue ? sourceValue->DoubleValue() : doubleValue; }
  bool BooleanValue() const { return sourceValue ? sourceValue->BooleanValue() : booleanValue; }
  const std::string& ToString() const { return StringValue(); }

  /// Each sets its own view and the text, and leaves the other local views as they are.
  void SetStringValue(std::string value);
  void SetLongValue(std::int64_t value);
  void SetDoubleValue(double value);
  void SetBooleanValue(bool value);

private:
  std::string stringValue;
  std::int64_t longValue = 0;
  double doubleValue = 0;
  bool booleanValue = false;
  std::optional<Sdk::RemoteConfig::ConfigValue> sourceValue;
};

} // namespace Kivo4
