// What keeps strangers from filling the host: rates of logins and new accounts by address, and a ceiling on the
// database. Quotas of one account's own rows are kept where those rows are made.
#pragma once

#include "host/Context.h"

#include <deque>
#include <unordered_map>

namespace Kivo4::Host {

/// How often each address has logged in, or made an account, within the last minute. It lives in the host's memory, not
/// in the database, so a restart forgets it.
class LoginTally {
public:
  explicit LoginTally(int perMinute) : perMinute(perMinute) {}

  /// Zero when `address` may do it once more now, or else the seconds to wait until it may. Counts nothing.
  int Wait(const std::string& address, Engine::DateTime now);
  void Count(const std::string& address, Engine::DateTime now);

private:
  void ForgetQuietAddresses(int64_t minuteAgo);

  int perMinute;
  /// Of each address, when it was admitted within the last minute, oldest first.
  std::unordered_map<std::string, std::deque<int64_t>> admitted;
  int64_t swept = 0;
};

/// Serves the rules for growth to every call, one call at a time.
class GrowthGuard {
public:
  explicit GrowthGuard(const GrowthBounds& bounds);

  /// Throws `Throttled` when the caller's address has logged in, or made an account if this login makes one, as often
  /// as it may this minute, and counts nothing then. Callers in this process are not counted.
  void AdmitLogin(const Context& context, bool makesAccount);

  /// Refuses, with `ServiceUnavailable`, what would take the database past its ceiling, and says so in the log at
  /// most once a minute.
  void RequireRoom(const Context& context, int64_t bytes, std::string_view refused);

private:
  LoginTally logins;
  LoginTally accounts;
  std::optional<Engine::DateTime> toldFull;
};

} // namespace Kivo4::Host
