/*
 * Parses a text into typed views once, and lets setters replace the service's value with local
 * ones.
 */
#include "core/settings/RemoteConfigValue.h"

#include "engine/base/Numbers.h"

using namespace Engine;

namespace Kivo4 {

// The views are parsed from the member, not from the moved argument, so the text must stay
// declared ahead of them.
RemoteConfigValue::RemoteConfigValue(std::string value)
    : stringValue(std::move(value)), longValue(TryParseLong(stringValue).value_or(0)),
      doubleValue(TryParseDouble(stringValue).value_or(0)), booleanValue(TryParseBool(stringValue).value_or(false)) {}

void RemoteConfigValue::SetStringValue(std::string value) {
  stringValue = std::move(value);
  // Every setter ends here, and from then on the getters read the local fields.
  sourceValue.reset();
}

void RemoteConfigValue::SetLongValue(std::int64_t value) {
  longValue = value;
  SetStringValue(std::to_string(value));
}

void RemoteConfigValue::SetDoubleValue(double value) {
  doubleValue = value;
  SetStringValue(FormatNumber(value));
}

void RemoteConfigValue::SetBooleanValue(bool value) {
  booleanValue = value;
  SetStringValue(FormatBool(value));
}

} // namespace Kivo4
