#pragma once

#include "engine/base/DateTime.h"
#include "engine/reflect/Record.h"
#include "engine/tasks/Task.h"

#include <nlohmann/json.hpp>

namespace Kivo4 {

enum class NotificationType { ReceivedLifeFromFriend = 1, GlobalMessageOnly, GlobalReward };
ENGINE_ENUM(NotificationType, ReceivedLifeFromFriend, GlobalMessageOnly, GlobalReward);

struct Notification {
  std::string GUID;
  NotificationType Type{};
  std::string LocId;
  Engine::DateTime Received = Engine::DateTime::UtcNow();
  Engine::DateTime Expires = Received.AddDays(3);
  Engine::Json Data = Engine::Json::object();

  ENGINE_RECORD(GUID, Type, LocId, Received, Expires, Data);
};

/// A view of the messages that the operators publish for all players. It remembers dismissals only while it lives.
class Notifications : public Engine::Object {
public:
  /// Replaces the published messages. An element that cannot be read throws, and leaves those before it.
  static void LoadGlobalNotifications(const Engine::Json& titleDataEntry);
  static Engine::Task<> FetchGlobalNotifications();

  const std::vector<Notification>& StandardNotifications() const { return notifications; }
  /// Those that are neither dismissed nor expired by the back end's clock.
  std::vector<Notification> GlobalNotifications() const;
  Engine::Task<> ClearGlobalNotification(Notification notification);

  ENGINE_RECORD(notifications, clearedGlobalNotifications);

private:
  std::vector<Notification> notifications;
  std::vector<std::string> clearedGlobalNotifications;
};

} // namespace Kivo4
