/*
 * Keeps a schedule of local notifications in a JSON file and delivers them as they come due. The
 * static methods go through Loaded, which reads the file on first use, and changes to the schedule
 * are written back at once. AfterUpdate handles at most one due notification per call; one that
 * comes due in the background is held in `delivered` until it is collected. Channels live in
 * memory only, so they must be registered in each run before anything is sent.
 */
#include "sdk/notifications/NotificationCenter.h"

#include "engine/base/Log.h"
#include "engine/canvas/Overlay.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/storage/Files.h"

namespace Sdk::Notifications {

using namespace Engine;

namespace {

std::filesystem::path ScheduleFile() {
  return DataFolder() / "simulated-notifications.json";
}

void DrawBanner(const LocalNotification& notification) {
  // A hundredth of the screen's height: at a height of 1000 the margin is 10, the banner 110 high
  // and the font 22.
  const float unit = Screen::Size().y / 100;
  Overlay::DrawLabel({unit, unit, Screen::Size().x - 2 * unit, 11 * unit},
                     "Simulated notification\n" + notification.Text,
                     {.fontSize = 2.2f * unit, .alignment = {0.5f, 0.5f}, .background = {0.23f, 0.18f, 0.22f, 0.95f}});
}

} // namespace

ENGINE_REGISTER(NotificationCenter, type) {
  type.Base<System>();
}

NotificationCenter& NotificationCenter::Loaded() {
  auto& center = App().Get<NotificationCenter>();
  // The flag is set before the file is read, so the read is tried once even if it fails.
  if (std::exchange(center.loaded, true))
    return center;
  try {
    center.schedule = FromJsonText<std::vector<LocalNotification>>(Files::TryRead(ScheduleFile()).value_or("[]"));
  } catch (const JsonException& error) {
    // The parse threw before the assignment, so the schedule stays empty and the unreadable file
    // is moved out of the way of the next Save.
    Files::SetAside(ScheduleFile(), error.what());
  }
  return center;
}

void NotificationCenter::Save() const {
  Files::Write(ScheduleFile(), ToJsonText(schedule, 2));
}

void NotificationCenter::RegisterNotificationChannel(const NotificationChannel& channel) {
  // As on a phone, registering a channel again changes the one of that id.
  if (std::ranges::count(Loaded().channels, channel.Id) == 0)
    Loaded().channels.push_back(channel.Id);
}

const std::vector<std::string>& NotificationCenter::Channels() {
  return Loaded().channels;
}

void NotificationCenter::SendNotification(LocalNotification notification, const std::string& channelId) {
  NotificationCenter& center = Loaded();
  if (std::ranges::count(center.channels, channelId) == 0)
    throw ArgumentException("There is no notification channel " + channelId);
  // Kept in universal time, because DeliverDue compares it with UtcNow.
  notification.FireTime = notification.FireTime.ToUniversalTime();
  center.schedule.push_back(std::move(notification));
  center.Save();
}

void NotificationCenter::CancelAllScheduledNotifications() {
  Loaded().schedule.clear();
  Loaded().Save();
}

const std::vector<LocalNotification>& NotificationCenter::Scheduled() {
  return Loaded().schedule;
}

std::optional<LocalNotification> NotificationCenter::GetLastNotificationIntent() {
  return std::exchange(Loaded().delivered, std::nullopt);
}

void NotificationCenter::AfterUpdate() {
  if (!schedule.empty())
    DeliverDue();
  if (delivered && !App().IsFocused())
    DrawBanner(*delivered);
}

// Needs a schedule that is not empty, which AfterUpdate checks, since the earliest entry is
// dereferenced at once. Several overdue entries are handled on successive calls, and a newer
// delivery replaces one not yet collected.
void NotificationCenter::DeliverDue() {
  const DateTime now = DateTime::UtcNow();
  const auto due = std::ranges::min_element(schedule, {}, &LocalNotification::FireTime);
  if (due->FireTime > now)
    return;
  // One that was already stale, such as one from while the game was closed, has nobody to tap it.
  if (!App().IsFocused() && now - due->FireTime < TimeSpan::FromMinutes(1))
    delivered = *due;
  // An absent optional compares less than 0.0, so a notification without a repeat is erased. The
  // next time counts from now: one due at 12:00 that repeats every 3600 seconds and is handled at
  // 12:10 fires next at 13:10, and missed repeats are not made up.
  if (due->RepeatSeconds > 0.0)
    due->FireTime = now.AddSeconds(*due->RepeatSeconds);
  else
    schedule.erase(due);
  Save();
}

} // namespace Sdk::Notifications
