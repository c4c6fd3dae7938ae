#pragma once

#include "engine/base/DateTime.h"
#include "engine/reflect/Record.h"
#include "engine/scene/System.h"

namespace Sdk::Notifications {

struct NotificationChannel {
  std::string Id;
  std::string Name;
  std::string Description;
  int Importance = 3;
};

struct LocalNotification {
  std::string Title;
  std::string Text;
  Engine::DateTime FireTime;
  std::optional<double> RepeatSeconds;
  /// For the badge on the game's icon.
  int Number = 0;
  /// Comes back when the player opens the game from it.
  std::string IntentData;

  ENGINE_RECORD(Title, Text, FireTime, RepeatSeconds, Number, IntentData);
};

/// A phone's local notifications, simulated. The schedule is kept in the data folder. One that comes due while the
/// window is in the background shows as a marked banner, and returning to the game counts as opening it; any other
/// passes unseen.
class NotificationCenter final : public Engine::System {
public:
  /// Once for each id, however often it is called.
  static void RegisterNotificationChannel(const NotificationChannel& channel);
  static const std::vector<std::string>& Channels();
  /// Throws for a channel that has not been registered.
  static void SendNotification(LocalNotification notification, const std::string& channelId);
  static void CancelAllScheduledNotifications();
  static const std::vector<LocalNotification>& Scheduled();
  /// The notification that the game was opened from. Each is given once.
  static std::optional<LocalNotification> GetLastNotificationIntent();

  void AfterUpdate() override;

private:
  static NotificationCenter& Loaded();
  void Save() const;
  void DeliverDue();

  std::vector<std::string> channels;
  std::vector<LocalNotification> schedule;
  bool loaded = false;
  std::optional<LocalNotification> delivered;

  ENGINE_TYPE(NotificationCenter);
};

} // namespace Sdk::Notifications
