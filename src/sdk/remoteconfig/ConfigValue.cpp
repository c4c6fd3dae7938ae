/*
 * Reads a parameter's text as a number or a truth value, falling back to 0 or false instead of
 * throwing.
 */
#include "sdk/remoteconfig/ConfigValue.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

using namespace Engine;

namespace Sdk::RemoteConfig {

std::int64_t ConfigValue::LongValue() const {
  return TryParseLong(StringValue).value_or(0);
}

double ConfigValue::DoubleValue() const {
  return TryParseDouble(StringValue).value_or(0);
}

bool ConfigValue::BooleanValue() const {
  // So " Yes " is true, while "2" is false.
  const std::string word = ToLower(Trim(StringValue));
  return word == "true" || word == "yes" || word == "on" || word == "1";
}

} // namespace Sdk::RemoteConfig
