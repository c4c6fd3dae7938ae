/*
 * Builds time spans from fractional counts of a unit, with one shared range check and rounding to
 * the nearest tick, and writes them as text.
 */
#include "engine/base/TimeSpan.h"

#include "engine/base/Errors.h"

namespace Engine {
namespace {

TimeSpan FromUnits(double count, int64_t ticksPerUnit) {
  // Half the range, so that the sum of two spans, or of a span and a date, cannot overflow.
  constexpr double longest = 0x1p62;
  // Written as a negated "less than" so that NaN is refused as well.
  if (!(std::abs(count * static_cast<double>(ticksPerUnit)) < longest)) {
    throw ArgumentException("The time span is too long");
  }
  double whole = 0;
  // Whole units are multiplied as integers, and only the fraction is rounded. 1.5 seconds is
  // 10,000,000 + 5,000,000 ticks.
  const double fraction = std::modf(count, &whole);
  return TimeSpan(static_cast<int64_t>(whole) * ticksPerUnit +
                  std::llround(fraction * static_cast<double>(ticksPerUnit)));
}

} // namespace

TimeSpan TimeSpan::FromDays(double days) {
  return FromUnits(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
  return FromUnits(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
  return FromUnits(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
  return FromUnits(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return FromUnits(milliseconds, TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
  // The parts of a negative span are negative, so the sign is written once and the positive span
  // formatted.
  if (ticks < 0)
    return "-" + (-*this).ToString();
  std::string text = Days() > 0 ? fmt::format("{}.", Days()) : "";
  text += fmt::format("{:02}:{:02}:{:02}", Hours(), Minutes(), Seconds());
  // Seven digits show single ticks: 1.5 seconds ends in ".5000000".
  if (ticks % TicksPerSecond != 0)
    text += fmt::format(".{:07}", ticks % TicksPerSecond);
  return text;
}

} // namespace Engine
