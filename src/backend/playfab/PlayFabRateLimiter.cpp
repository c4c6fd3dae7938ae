/*
 * Holds PlayFab calls back by means of a list of past call times for each call type.
 * WaitPlayFabReadyAsync drops times more than an hour old, which no window looks at, passes the
 * windows from shortest to longest and then appends the present time. Appending at that moment
 * keeps the lists ascending, as the binary search in WaitUntilReady requires.
 */
#include "backend/playfab/PlayFabRateLimiter.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"
#include "engine/base/TimeSpan.h"
#include "engine/tasks/Wait.h"

#include <map>

namespace Kivo4::PlayFabRateLimiter {

using namespace Engine;

namespace {

struct Window {
  const char* name;
  double seconds;
  /// By call type.
  std::array<int, 3> allowedCalls;
};

constexpr double Hour = 3600;
constexpr Window Windows[] = {
    {"15 seconds", 15, {8, 8, 4}}, {"5 minutes", 300, {45, 140, 28}}, {"1 hour", Hour, {850, 1750, 55}}};

/// When each call was let go, oldest first, on a clock that a change of time zone does not move.
AppStatic<std::map<ApiCallType, std::vector<double>>> apiCalls;

Task<> WaitUntilReady(ApiCallType callType, Window window) {
  const std::vector<double>& calls = (*apiCalls)[callType];
  const double cutoff = Time::SinceStart() - window.seconds;
  const auto oldest = std::ranges::upper_bound(calls, cutoff);
  if (calls.end() - oldest < At(window.allowedCalls, static_cast<int>(callType)))
    co_return;

  // The wait lasts until the oldest call in the window has left it, plus the buffer. With 15
  // seconds, a full window, its oldest call at 100 and the clock at 110, the cutoff is 95 and the
  // wait 100 - 95 + 1 = 6 seconds.
  double wait = *oldest - cutoff + WaitBufferTime;
  if (wait > MaxAllowedWaitTime) {
    Log::Error("PlayFab call rate exceeded for call type {} in period({}), max allowed wait time ({}s) exceeded, "
               "needed to wait {}",
               EnumName(callType), window.name, static_cast<int>(MaxAllowedWaitTime),
               TimeSpan::FromSeconds(wait).ToString());
    wait = MaxAllowedWaitTime;
  }
  Log::Warning("PlayFab call rate exceeded for call type {} in period ({}), waiting: {}", EnumName(callType),
               window.name, TimeSpan::FromSeconds(wait).ToString());
  co_await RealDelay(wait);
}

} // namespace

Task<> WaitPlayFabReadyAsync(ApiCallType callType) {
  std::erase_if((*apiCalls)[callType], [now = Time::SinceStart()](double time) { return now - time > Hour; });
  for (const Window& window : Windows)
    co_await WaitUntilReady(callType, window);
  (*apiCalls)[callType].push_back(Time::SinceStart());
}

} // namespace Kivo4::PlayFabRateLimiter
