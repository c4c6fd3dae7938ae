#pragma once

#include <atomic>
#include <cstdint>

namespace Engine {

/// Where time comes from. The application and the host are each handed one.
class Clock {
public:
  virtual ~Clock() = default;

  /// Seconds since some fixed moment; never steps back.
  virtual double Seconds() const = 0;
  /// The calendar: microseconds since 1970 in UTC.
  virtual std::int64_t UnixMicroseconds() const = 0;
  virtual void SleepUntil(double seconds) = 0;

  /// The running application's clock, or else the system's.
  static Clock& Current();
  static void SetCurrent(Clock* clock);
};

class SystemClock final : public Clock {
public:
  double Seconds() const override;
  std::int64_t UnixMicroseconds() const override;
  void SleepUntil(double seconds) override;
};

/// Moves only when told to, so that sleeping takes no time and every run is the same.
class VirtualClock final : public Clock {
public:
  /// Starts at noon on 4 March 2030 unless told otherwise.
  explicit VirtualClock(std::int64_t unixSeconds = 1'898'856'000) : calendarStart(unixSeconds * 1'000'000) {}

  double Seconds() const override { return now; }
  std::int64_t UnixMicroseconds() const override { return calendarStart + static_cast<std::int64_t>(now * 1e6); }
  void SleepUntil(double seconds) override {
    if (seconds > now)
      now = seconds;
  }
  void Advance(double seconds) { now = now + seconds; }

private:
  std::int64_t calendarStart;
  std::atomic<double> now = 0;
};

} // namespace Engine
