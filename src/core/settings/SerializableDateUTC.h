#pragma once

#include "engine/base/DateTime.h"
#include "engine/reflect/Record.h"

namespace Kivo4 {

/// A calendar day that content can state.
class SerializableDateUTC {
public:
  SerializableDateUTC() = default;
  SerializableDateUTC(Engine::DateTime date) : day(date.Day()), month(date.Month()), year(date.Year()) {}
  operator Engine::DateTime() const { return Date(); }

  /// Its midnight in UTC, or the earliest date if there is no such day.
  Engine::DateTime Date() const {
    try {
      return {year, month, day, 0, 0, 0, Engine::DateTimeKind::Utc};
    } catch (const Engine::ArgumentException&) {
      return Engine::DateTime::MinValue();
    }
  }
  void SetDate(Engine::DateTime date) { *this = date; }

  ENGINE_RECORD(day, month, year);

private:
  int day = 0;
  int month = 0;
  int year = 0;
};

} // namespace Kivo4
