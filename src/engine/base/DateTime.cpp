/*
 * Keeps a date and time as a count of ticks since the start of year 1, seven decimal digits to the
 * second, together with a kind that says whether it reads as UTC, local or neither. Calendar
 * fields are worked out from the ticks on demand. In the other direction, the constructor from
 * fields and the parsers gather a Reading, which checks the fields and turns them into ticks.
 * ToString and TryParseExact share TakeToken, so both understand the same format letters.
 */
#include "engine/base/DateTime.h"

#include <ctime>

#include "engine/base/Clock.h"
#include "engine/base/Errors.h"
#include "engine/base/Numbers.h"
#include "engine/base/Regex.h"
#include "engine/base/Strings.h"
#include "engine/reflect/JsonReader.h"

namespace Engine {
namespace {

namespace chrono = std::chrono;

// Days from 1 January of year 1 to 1 January 1970, which shift between tick zero and the epoch
// that chrono counts from.
constexpr int64_t daysBeforeEpoch = 719'162;
constexpr int64_t epochTicks = daysBeforeEpoch * TimeSpan::TicksPerDay;
// The last tick of the year 9999: the days of all those years, less one tick.
constexpr int64_t lastTick = 3'652'059 * TimeSpan::TicksPerDay - 1;
constexpr size_t fractionDigits = 7;

[[noreturn]] void ThrowOutOfRange() {
  throw ArgumentException("No such date and time in the years 1 to 9999");
}

// Fields as they were read, not yet checked. Those that a format leaves out keep these defaults,
// so a time alone falls on the first day of year 1.
struct Reading {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0;

  std::optional<DateTime> ToDateTime() const {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // These checks come before chrono sees the numbers, since its narrow types could turn an
    // outsized month or day into a valid one.
    if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31))
      return std::nullopt;
    if (!within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59))
      return std::nullopt;
    const auto date = chrono::year(year) / month / day;
    // Catches what the ranges let through, such as 30 February.
    if (!date.ok())
      return std::nullopt;
    const int64_t days = chrono::sys_days(date).time_since_epoch().count() + daysBeforeEpoch;
    return DateTime(days * TimeSpan::TicksPerDay + TimeSpan(hour, minute, second).Ticks() + fraction);
  }
};

chrono::year_month_day Calendar(int64_t ticks) {
  return chrono::sys_days(chrono::days(ticks / TimeSpan::TicksPerDay - daysBeforeEpoch));
}

/// How far the local clock is ahead of UTC at that instant.
int64_t LocalOffset(int64_t utcTicks) {
  const std::time_t seconds = (utcTicks - epochTicks) / TimeSpan::TicksPerSecond;
  std::tm local{};
  return localtime_r(&seconds, &local) ? local.tm_gmtoff * TimeSpan::TicksPerSecond : 0;
}

int64_t OffsetOfLocalReading(int64_t localTicks) {
  // The offset depends on the instant, which is not known yet. The reading is first taken as if it
  // were UTC, then corrected by that guess and looked up again: two hours ahead, 14:00 is tried at
  // 14:00 UTC and then at 12:00 UTC. The second answer counts, which matters close to a change of
  // the clocks.
  return LocalOffset(localTicks - LocalOffset(localTicks));
}

// Shifting by an offset near either end of the range stops at the end instead of throwing.
DateTime Clamped(int64_t ticks, DateTimeKind kind) {
  return DateTime(std::clamp<int64_t>(ticks, 0, lastTick), kind);
}

DateTime FromUnix(int64_t count, int64_t ticksPerUnit) {
  // The limits are divided rather than the count multiplied, so a huge count cannot overflow
  // before it is refused.
  if (count < -epochTicks / ticksPerUnit || count > (lastTick - epochTicks) / ticksPerUnit)
    ThrowOutOfRange();
  return DateTime(epochTicks + count * ticksPerUnit, DateTimeKind::Utc);
}

int FractionTicks(std::string digits) {
  // "5" becomes "5000000", half a second. Digits past the seventh are cut off, not rounded, and no
  // digits give 0.
  digits.resize(fractionDigits, '0');
  return ParseInt(digits);
}

/// A run of one format letter, or, with no `letter`, text that stands for itself.
struct Token {
  char letter;
  std::string_view text;
};

Token TakeToken(std::string_view& format) {
  const char first = format.front();
  if (first == '\'') {
    // Without a closing quote the rest of the format is the text, and the smaller size below keeps
    // the removal within bounds.
    const auto quoted = format.substr(1, format.find('\'', 1) - 1);
    format.remove_prefix(std::min(quoted.size() + 2, format.size()));
    return {'\0', quoted};
  }
  const auto run = format.substr(0, format.find_first_not_of(first));
  format.remove_prefix(run.size());
  // A run of some other character, such as a slash or the T of an ISO date, stands for itself.
  return {std::string_view("yMdHhmsft").find(first) != std::string_view::npos ? first : '\0', run};
}

std::optional<DateTime> TryParseIso8601(std::string_view text) {
  static const Regex form(R"(^([0-9]{4})-([0-9]{2})-([0-9]{2}))"
                          R"((?:[T ]([0-9]{2}):([0-9]{2})(?::([0-9]{2})(?:\.([0-9]+))?)?)?)"
                          R"((Z|([+-][01][0-9])(?::?([0-5][0-9]))?)?$)");
  const auto match = form.Match(text);
  if (!match)
    return std::nullopt;
  const auto& groups = match->groups;
  // A group that took no part in the match reads as 0, so a bare date means midnight.
  const auto number = [&](int group) { return TryParseInt(groups[group]).value_or(0); };
  const auto time =
      Reading{number(1), number(2), number(3), number(4), number(5), number(6), FractionTicks(groups[7])}.ToDateTime();
  // Without a zone the time is returned as read, with no shift to UTC.
  if (!time || groups[8].empty())
    return time;
  // The sign belongs to the minutes too: -03:30 is -3 hours and -30 minutes. It is taken from the
  // text because the number of "-00" has lost it. A plain Z gives an offset of 0.
  const TimeSpan offset(number(9), groups[9].starts_with('-') ? -number(10) : number(10), 0);
  return Clamped(time->Ticks() - offset.Ticks(), DateTimeKind::Utc);
}

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {
  if (ticks < 0 || ticks > lastTick)
    ThrowOutOfRange();
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind(kind) {
  const auto time = Reading{year, month, day, hour, minute, second}.ToDateTime();
  if (!time)
    ThrowOutOfRange();
  // Only the ticks are taken over; the kind was set from the argument.
  ticks = time->ticks;
}

DateTime DateTime::MaxValue() {
  return DateTime(lastTick);
}
DateTime DateTime::UnixEpoch() {
  return FromUnixSeconds(0);
}
DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  return FromUnix(seconds, TimeSpan::TicksPerSecond);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  return FromUnix(milliseconds, TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::UtcNow() {
  return FromUnix(Clock::Current().UnixMicroseconds(), TimeSpan::TicksPerMillisecond / 1000);
}

int DateTime::Year() const {
  return static_cast<int>(Calendar(ticks).year());
}
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(Calendar(ticks).month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(Calendar(ticks).day()));
}
int DateTime::DayOfYear() const {
  return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

int64_t DateTime::ToUnixSeconds() const {
  // Rounds down, so -1500 milliseconds are -2 seconds, where a plain division would give -1.
  return chrono::floor<chrono::seconds>(chrono::milliseconds(ToUnixMilliseconds())).count();
}

int64_t DateTime::ToUnixMilliseconds() const {
  // A time of neither kind counts as UTC here, whereas ToUniversalTime takes it for local.
  const int64_t utc = kind == DateTimeKind::Local ? ToUniversalTime().ticks : ticks;
  // Ticks are never negative, so dividing before subtracting rounds down on both sides of 1970:
  // one tick before it is -1, not 0.
  return utc / TimeSpan::TicksPerMillisecond - epochTicks / TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::ToLocalTime() const {
  return kind == DateTimeKind::Local ? *this : Clamped(ticks + LocalOffset(ticks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  return kind == DateTimeKind::Utc ? *this : Clamped(ticks - OffsetOfLocalReading(ticks), DateTimeKind::Utc);
}

DateTime DateTime::AddMonths(int months) const {
  // Months are counted from year 0 so that the division carries into the year. One month after 31
  // January 2024 is 24289, which is year 2024 and remainder 1, so February; the day is then held
  // to the 29th. A total outside the years 1 to 9999 throws in the constructor.
  const int total = Year() * 12 + Month() - 1 + months;
  const DateTime first(total / 12, total % 12 + 1, 1, 0, 0, 0, kind);
  const auto lastDay = static_cast<unsigned>((chrono::year(first.Year()) / first.Month() / chrono::last).day());
  return first.AddDays(std::min(Day(), static_cast<int>(lastDay)) - 1) + TimeOfDay();
}

std::string DateTime::ToString(std::string_view format) const {
  std::string text;
  while (!format.empty()) {
    const Token token = TakeToken(format);
    const size_t width = token.text.size();
    // The width is a minimum: "M" writes 3 or 11, "MM" writes 03 or 11.
    const auto number = [&](int value) { text += fmt::format("{:0{}}", value, width); };
    switch (token.letter) {
    case 'y': number(width <= 2 ? Year() % 100 : Year()); break;
    case 'M': number(Month()); break;
    case 'd': number(Day()); break;
    case 'H': number(Hour()); break;
    // Hours 0 and 12 both become 12, and 13 becomes 24 % 12 + 1 = 1.
    case 'h': number((Hour() + 11) % 12 + 1); break;
    case 'm': number(Minute()); break;
    case 's': number(Second()); break;
    // All seven digits are written first and then cut, so "fff" truncates to milliseconds.
    case 'f': text += fmt::format("{:07}", ticks % TimeSpan::TicksPerSecond).substr(0, width); break;
    case 't': text += Hour() < 12 ? "AM" : "PM"; break;
    default: text += token.text;
    }
  }
  return text;
}

std::string DateTime::ToIso8601() const {
  std::string text = ToString("yyyy-MM-ddTHH:mm:ss.fffffff");
  // The point stops the trimming, so zeros of the seconds survive: "10.5000000" becomes "10.5",
  // and "10.0000000" becomes "10." and then loses the point.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.'))
    text.pop_back();
  if (kind != DateTimeKind::Local)
    return kind == DateTimeKind::Utc ? text + "Z" : text;
  const int64_t minutes = OffsetOfLocalReading(ticks) / TimeSpan::TicksPerMinute;
  // The sign is written apart from the absolute value: -210 minutes give -03:30.
  return fmt::format("{}{}{:02}:{:02}", text, minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format) {
  Reading reading;
  std::optional<bool> afternoon;
  while (!format.empty()) {
    const Token token = TakeToken(format);
    const size_t width = token.text.size();
    if (!token.letter) {
      if (!text.starts_with(token.text))
        return std::nullopt;
      text.remove_prefix(width);
      continue;
    }
    if (token.letter == 't') {
      afternoon = EqualsIgnoreCase(text.substr(0, 2), "PM");
      if (!*afternoon && !EqualsIgnoreCase(text.substr(0, 2), "AM"))
        return std::nullopt;
      text.remove_prefix(2);
      continue;
    }
    // One letter takes one or two digits and a longer run exactly its width, so "M" reads 3 or 12
    // and "yyyy" needs four.
    const auto digits = text.substr(0, std::min(text.find_first_not_of("0123456789"), std::max<size_t>(width, 2)));
    if (digits.size() < width)
      return std::nullopt;
    text.remove_prefix(digits.size());
    const int number = ParseInt(digits);
    switch (token.letter) {
    case 'y': reading.year = width <= 2 ? 2000 + number : number; break;
    case 'M': reading.month = number; break;
    case 'd': reading.day = number; break;
    case 'm': reading.minute = number; break;
    case 's': reading.second = number; break;
    case 'f': reading.fraction = FractionTicks(std::string(digits)); break;
    default: reading.hour = number;
    }
  }
  if (!text.empty() || (afternoon.has_value() && reading.hour > 12))
    return std::nullopt;
  // Done after the loop because the marker may stand before the hour. 12 AM becomes 0, 12 PM stays
  // 12 and 3 PM becomes 15.
  if (afternoon.has_value())
    reading.hour = reading.hour % 12 + (*afternoon ? 12 : 0);
  return reading.ToDateTime();
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  const std::string trimmed = Trim(text);
  // The month comes first, so 1/2/2030 is 2 January. Each form must use up the whole text, so a
  // short one cannot match the start of a longer text.
  for (const char* format : {"M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss tt", "M/d/yyyy H:mm", "M/d/yyyy"}) {
    if (const auto time = TryParseExact(trimmed, format))
      return time;
  }
  return TryParseIso8601(trimmed);
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format) {
  if (const auto time = TryParseExact(text, format))
    return *time;
  throw FormatException(fmt::format("\"{}\" is not a date and time of the form {}", text, format));
}

DateTime DateTime::Parse(std::string_view text) {
  if (const auto time = TryParse(text))
    return *time;
  throw FormatException(fmt::format("\"{}\" is not a date and time", text));
}

void DateTime::ReadJson(const JsonReader& reader) {
  const auto time = TryParse(reader.Text());
  if (!time)
    reader.Fail("expected a date and time");
  *this = *time;
}

void DateTime::WriteJson(JsonWriter writer) const {
  // ReadJson takes this form back through TryParse; a local time is written with its offset and so
  // returns with the kind Utc.
  writer.SetText(ToIso8601());
}

} // namespace Engine
