/*
 * Keeps one list of operator messages for the whole application, while each Notifications object
 * holds its own dismissals. Loading replaces the shared list. Expiry and dismissal are applied
 * only when the list is read, so a message drops out without another fetch.
 */
#include "backend/platform/Notifications.h"

#include "backend/ServerService.h"
#include "engine/tasks/Wait.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"

namespace Kivo4 {

using namespace Engine;

namespace {
AppStatic<std::vector<Notification>> published;
}

void Notifications::LoadGlobalNotifications(const Json& titleDataEntry) {
  published->clear();
  for (const Json& element : titleDataEntry)
    published->push_back(FromJson<Notification>(element, {.source = TitleDataKeys::GlobalNotifcations}));
}

Task<> Notifications::FetchGlobalNotifications() {
  const Json entry = co_await ServerService::Server()->TitleData().LoadAsync(TitleDataKeys::GlobalNotifcations);
  // A null entry keeps the earlier messages, whereas an empty array clears them.
  if (!entry.is_null())
    LoadGlobalNotifications(entry);
}

std::vector<Notification> Notifications::GlobalNotifications() const {
  std::vector<Notification> shown;
  for (const Notification& notification : *published)
    if (std::ranges::count(clearedGlobalNotifications, notification.GUID) == 0 &&
        notification.Expires > ServerService::Server()->ServerTimeUTCNow())
      shown.push_back(notification);
  return shown;
}

Task<> Notifications::ClearGlobalNotification(Notification notification) {
  if (notification.GUID.empty())
    co_return;
  // Recorded before the wait, so GlobalNotifications already leaves the message out while the
  // event is still pending.
  clearedGlobalNotifications.push_back(notification.GUID);
  co_await Delay(0.1);
  Nimbrel::Events::EventManager::Fire(this, Events::UserDataUpdatedEvent{});
}

} // namespace Kivo4
