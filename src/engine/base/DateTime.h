#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/TimeSpan.h"

namespace Engine {

class JsonReader;
class JsonWriter;

enum class DateTimeKind { Unspecified, Utc, Local };

/// A reading of a calendar clock in the years 1 to 9999, in ticks of 100 ns; by default the earliest.
/// Comparing and subtracting ignore the kind. Leaving the range throws `ArgumentException`.
class DateTime {
public:
  constexpr DateTime() = default;
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return {}; }
  static DateTime MaxValue();
  static DateTime UnixEpoch();
  static DateTime FromUnixSeconds(int64_t seconds);
  static DateTime FromUnixMilliseconds(int64_t milliseconds);
  /// By `Clock::Current()`.
  static DateTime UtcNow();
  static DateTime Now() { return UtcNow().ToLocalTime(); }

  int64_t Ticks() const { return ticks; }
  DateTimeKind Kind() const { return kind; }
  int Year() const;
  int Month() const;
  int Day() const;
  /// From 1.
  int DayOfYear() const;
  /// Sunday is 0.
  int DayOfWeek() const { return (TimeSpan(ticks).Days() + 1) % 7; }
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  int Millisecond() const { return TimeOfDay().Milliseconds(); }
  /// The day's midnight.
  DateTime Date() const { return *this - TimeOfDay(); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

  /// An unspecified kind counts as UTC.
  int64_t ToUnixSeconds() const;
  int64_t ToUnixMilliseconds() const;

  /// The same reading under another kind.
  DateTime WithKind(DateTimeKind newKind) const { return DateTime(ticks, newKind); }
  /// These take an unspecified kind for the other zone, and clamp at the ends of the range.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  /// A day that the new month lacks becomes its last.
  DateTime AddYears(int years) const { return AddMonths(years * 12); }
  DateTime AddMonths(int months) const;
  DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
  DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
  DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }

  /// `format` is made of yyyy, M, MM, d, dd, H, HH, h, hh, m, mm, s, ss, f to fffffff, tt and text that stands for
  /// itself, in 'quotes' where it holds such letters.
  std::string ToString(std::string_view format = "MM/dd/yyyy HH:mm:ss") const;
  /// "2024-03-05T07:08:09.25Z": as much of the fraction as there is, then "Z", the local offset or nothing, by kind.
  std::string ToIso8601() const;

  /// The text must match `format` exactly. The kind is unspecified.
  static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format);
  /// Reads ISO 8601 and "M/d/yyyy" with or without a time. A text with "Z" or an offset gives UTC.
  static std::optional<DateTime> TryParse(std::string_view text);
  /// These throw `FormatException` where the forms above give none.
  static DateTime ParseExact(std::string_view text, std::string_view format);
  static DateTime Parse(std::string_view text);

  /// In JSON it is ISO 8601 text.
  void ReadJson(const JsonReader& reader);
  void WriteJson(JsonWriter writer) const;

  DateTime operator+(TimeSpan span) const { return DateTime(ticks + span.Ticks(), kind); }
  DateTime operator-(TimeSpan span) const { return *this + -span; }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
  bool operator==(const DateTime& other) const { return ticks == other.ticks; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

private:
  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;
};

inline std::string format_as(DateTime time) {
  return time.ToString();
}

} // namespace Engine
