/*
 * Works out which event runs when, from the title's fixed dates or, if it has none, from a weekly
 * turn computed out of the time alone.
 */
#include "host/title/EventCalendar.h"

using namespace Engine;

namespace Kivo4::Host {

namespace {

/// Ticks count from a Monday.
constexpr int64_t TicksPerWeek = 7 * TimeSpan::TicksPerDay;

} // namespace

std::vector<ScheduledEvent> EventCalendar::Around(DateTime time) const {
  std::vector<ScheduledEvent> events;
  for (const auto& event : title.settings.LimitedTimeEventArray)
    events.push_back({*event});
  if (!events.empty() || title.weeklyEvents.empty())
    return events;
  // Whole weeks since tick 0: day 10 falls in week 1, which runs from day 7 up to day 14.
  const int64_t week = time.Ticks() / TicksPerWeek;
  return {OfWeek(week), OfWeek(week + 1)};
}

std::optional<ScheduledEvent> EventCalendar::Latest(DateTime time) const {
  std::optional<ScheduledEvent> latest;
  // The last match wins, so fixed dates must be listed by start, as `Title::Check` demands.
  for (ScheduledEvent& event : Around(time))
    if (event.Start() <= time)
      latest = std::move(event);
  return latest;
}

std::optional<ScheduledEvent> EventCalendar::Running(DateTime time) const {
  auto latest = Latest(time);
  // The end is exclusive: at that very tick the event is over.
  return latest && time < latest->End() ? latest : std::nullopt;
}

ScheduledEvent EventCalendar::OfWeek(int64_t week) const {
  // With three weekly events, week 7 takes the one at index 1.
  ScheduledEvent event{At(title.weeklyEvents, week % std::ssize(title.weeklyEvents))};
  event.StartDateTimeUTC = Calendar::DateTime::From(DateTime(week * TicksPerWeek));
  event.EndDateTimeUTC = Calendar::DateTime::From(DateTime((week + 1) * TicksPerWeek));
  return event;
}

} // namespace Kivo4::Host
