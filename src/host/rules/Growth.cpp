/*
 * Refuses logins, new accounts and database growth beyond the configured limits by throwing.
 * `AdmitLogin` asks both tallies for a wait before it counts in either, so a refused attempt uses
 * up nothing. A tally keeps the times of admission per address over a sliding minute; `Wait` must
 * come before `Count`, since `Count` checks no limit. `RequireRoom` measures the database afresh
 * at each call.
 */
#include "host/rules/Growth.h"

#include "engine/base/Log.h"
#include "host/Refusals.h"

namespace Kivo4::Host {

namespace {

constexpr int64_t Minute = Engine::TimeSpan::TicksPerMinute;

} // namespace

int LoginTally::Wait(const std::string& address, Engine::DateTime now) {
  const int64_t minuteAgo = now.Ticks() - Minute;
  ForgetQuietAddresses(minuteAgo);
  // This makes an entry even for an address that is then refused and never counted; the sweep
  // drops such empty ones.
  std::deque<int64_t>& times = admitted[address];
  // Times ahead of a clock that has been set back count as now, so that no wait is longer than a minute.
  for (int64_t& time : times)
    time = std::min(time, now.Ticks());
  while (!times.empty() && times.front() <= minuteAgo)
    times.pop_front();
  if (std::ssize(times) < perMinute)
    return 0;
  // The oldest admission frees the next place: admitted at 10 s and asked at 30.5 s, it leaves
  // 39.5 s, told as 40. The queue is empty here only when the limit itself is zero or less.
  const int64_t wait = times.empty() ? Minute : times.front() - minuteAgo;
  return static_cast<int>((wait + Engine::TimeSpan::TicksPerSecond - 1) / Engine::TimeSpan::TicksPerSecond);
}

void LoginTally::Count(const std::string& address, Engine::DateTime now) {
  admitted[address].push_back(now.Ticks());
}

void LoginTally::ForgetQuietAddresses(int64_t minuteAgo) {
  if (minuteAgo < swept)
    return;
  std::erase_if(admitted, [&](const auto& entry) { return entry.second.empty() || entry.second.back() <= minuteAgo; });
  // `swept` is the value `minuteAgo` must reach before the next sweep, so the whole map is walked
  // at most once a minute.
  swept = minuteAgo + Minute;
}

GrowthGuard::GrowthGuard(const GrowthBounds& bounds)
    : logins(bounds.loginsPerAddressPerMinute), accounts(bounds.accountsPerAddressPerMinute) {}

void GrowthGuard::AdmitLogin(const Context& context, bool makesAccount) {
  if (context.peer.empty())
    return;
  const int loginWait = logins.Wait(context.peer, context.now);
  const int accountWait = makesAccount ? accounts.Wait(context.peer, context.now) : 0;
  if (loginWait > 0 || accountWait > 0) {
    const int wait = std::max(loginWait, accountWait);
    throw Throttled(fmt::format("Too many {} from this address; try again in {} s",
                                loginWait >= accountWait ? "logins" : "new accounts", wait),
                    wait);
  }
  logins.Count(context.peer, context.now);
  if (makesAccount)
    accounts.Count(context.peer, context.now);
}

void GrowthGuard::RequireRoom(const Context& context, int64_t bytes, std::string_view refused) {
  // SQLite fills free pages before it grows the file, so they count as room: 1000 pages of 4096
  // bytes with 200 free hold 3276800 bytes.
  const int64_t held = context.database
                           .First<int64_t>("SELECT (page_count - freelist_count) * page_size"
                                           " FROM pragma_page_count, pragma_freelist_count, pragma_page_size")
                           .value();
  const int64_t most = context.settings.growth.mostDatabaseBytes;
  if (held + bytes <= most)
    return;
  if (!toldFull || context.now - *toldFull >= Engine::TimeSpan(0, 1, 0)) {
    toldFull = context.now;
    Engine::Log::Warning("The database holds {} bytes, and {} at most: new accounts, uploads and purchases are refused",
                         held, most);
  }
  throw CallError(ErrorCode::ServiceUnavailable, fmt::format("The host is full and takes no {} for now", refused));
}

} // namespace Kivo4::Host
