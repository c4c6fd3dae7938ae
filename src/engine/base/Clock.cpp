/*
 * Hands out the clock that was last set, or else one built on the standard library's clocks.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <thread>

namespace Engine {
namespace {

std::atomic<Clock*> current = nullptr;

} // namespace

Clock& Clock::Current() {
  static SystemClock system;
  // Read once, so that a change from another thread cannot slip in between the test and the use.
  Clock* clock = current;
  return clock ? *clock : system;
}

void Clock::SetCurrent(Clock* clock) {
  current = clock;
}

double SystemClock::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::UnixMicroseconds() const {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
}

void SystemClock::SleepUntil(double seconds) {
  // A moment that has passed gives a negative duration, which returns at once.
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds - Seconds()));
}

} // namespace Engine
