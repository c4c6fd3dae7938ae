/*
 * Holds a length of time as one signed 64-bit count, from which the parts, totals, sums and
 * comparisons are worked out on demand. Parts such as Hours are what remains after the larger
 * units, while totals such as TotalHours give the entire span in one unit.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Engine {

/// A signed length of time in ticks of 100 ns.
class TimeSpan {
public:
  // Each larger unit is built on this one, in 64 bits.
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
  static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
  static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
  static constexpr int64_t TicksPerDay = TicksPerHour * 24;

  constexpr TimeSpan() = default;
  // Takes any count as it is; the range check belongs to the From functions.
  constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}
  // The parts need not be below 60: 0, 90, 0 is an hour and a half. The 64-bit constants keep the
  // products from overflowing an int.
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

  static constexpr TimeSpan Zero() { return {}; }
  /// These throw `ArgumentException` beyond about 14,000 years.
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);

  constexpr int64_t Ticks() const { return ticks; }

  /// The parts of a negative span are negative.
  int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  // Integer division cuts towards zero: 90 minutes give 1 here and 30 from Minutes, -90 give -1
  // and -30.
  int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

  // A double holds ticks exactly up to 2^53, about 28 years; longer spans may be rounded.
  double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

  /// "[-][d.]hh:mm:ss[.fffffff]".
  std::string ToString() const;

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  // Being defaulted, this supplies == as well, by the tick count.
  constexpr auto operator<=>(const TimeSpan&) const = default;

private:
  int64_t ticks = 0;
};

// Found by fmt through the namespace, so that a span can be formatted directly.
inline std::string format_as(TimeSpan span) {
  return span.ToString();
}

} // namespace Engine
