#pragma once

#include "engine/base/DateTime.h"

namespace Nimbrel::Utility::TimeUtils {

inline constexpr std::string_view DATE_TIME_FORMAT = "dd/MM/yyyy HH:mm:ss";
inline constexpr Engine::DateTime Default;

/// In UTC.
inline Engine::DateTime Now() {
  return Engine::DateTime::UtcNow();
}
inline Engine::DateTime NowLocal() {
  return Engine::DateTime::Now();
}

/// As it reads, with no change of zone.
inline std::string SerialiseDateTime(Engine::DateTime dateTime) {
  return dateTime.ToString(DATE_TIME_FORMAT);
}
inline std::string SerialisedNow() {
  return SerialiseDateTime(Now());
}
inline std::string SerialisedNowLocal() {
  return SerialiseDateTime(NowLocal());
}

/// Reads the text as UTC. One that does not match the format exactly gives `Default`.
inline bool TryParseDateTime(std::string_view dateTime, Engine::DateTime& value) {
  const auto parsed = Engine::DateTime::TryParseExact(dateTime, DATE_TIME_FORMAT);
  value = parsed ? parsed->WithKind(Engine::DateTimeKind::Utc) : Default;
  return parsed.has_value();
}

inline Engine::DateTime ParseDateTime(std::string_view dateTime) {
  Engine::DateTime value;
  TryParseDateTime(dateTime, value);
  return value;
}

} // namespace Nimbrel::Utility::TimeUtils
