#pragma once

#include "host/HostSettings.h"
#include "host/store/Database.h"
#include "host/title/Title.h"

namespace Kivo4::Host {

namespace PlayFab = Sdk::PlayFab;

class GrowthGuard;

/// What the rules see while they serve one call, inside its transaction.
struct Context {
  const HostSettings& settings;
  const Title& title;
  Database& database;
  GrowthGuard& growth;
  Engine::DateTime now;
  /// The scheme and authority under which the caller reached the host.
  std::string origin;
  /// The caller's network address; empty for a caller in this process.
  std::string peer;

  bool DayHasPassedSince(Engine::DateTime time) const { return now - time >= Engine::TimeSpan(24, 0, 0); }
};

/// The database holds times as ticks.
inline Engine::DateTime StoredTime(int64_t ticks) {
  return Engine::DateTime(ticks, Engine::DateTimeKind::Utc);
}

} // namespace Kivo4::Host
