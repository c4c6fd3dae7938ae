#pragma once

#include "host/title/Title.h"

namespace Kivo4::Host {

/// One run of an event. Its start tells it from other runs of the same name.
struct ScheduledEvent : LimitedTimeEventSettings {
  Engine::DateTime Start() const { return StartDateTimeUTC.GetAsSystemDateTime(); }
  Engine::DateTime End() const { return EndDateTimeUTC.GetAsSystemDateTime(); }
};

/// The title's own dates if it has any. Otherwise its weekly events take turns from Monday to Monday, for ever.
class EventCalendar {
public:
  explicit EventCalendar(const Title& title) : title(title) {}

  /// What clients are told at `time`: all fixed dates, or this week's event and the next.
  std::vector<ScheduledEvent> Around(Engine::DateTime time) const;
  /// The last one to have started by `time`, even if it has ended.
  std::optional<ScheduledEvent> Latest(Engine::DateTime time) const;
  std::optional<ScheduledEvent> Running(Engine::DateTime time) const;

private:
  ScheduledEvent OfWeek(int64_t week) const;

  const Title& title;
};

} // namespace Kivo4::Host
