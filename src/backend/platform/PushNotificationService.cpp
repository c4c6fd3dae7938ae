/*
 * Turns focus changes into local reminders and reports when one of them brought the player back.
 * Losing the focus cancels everything pending and schedules a new set, whose family texts are
 * picked at random. Gaining it, like the end of start-up, looks at the notification that opened
 * the game. The id given at scheduling travels as the intent data and comes back in the analytics
 * event. Start-up and each re-fetch also pass the device's push token to the back end.
 */
#include "backend/platform/PushNotificationService.h"

#include "backend/ServerService.h"
#include "backend/UntilItConnects.h"
#include "backend/platform/FirebaseMessagingService.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Random.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/NbLog.h"
#include "framework/services/DeclareService.h"
#include "monetisation/store/IStoreDailyRewardService.h"
#include "sdk/notifications/NotificationCenter.h"
#include "ui/localisation/LocManager.h"

namespace Kivo4 {

using namespace Engine;
using Nimbrel::Localisation::LocID;
using Nimbrel::Localisation::LocManager;
using Sdk::Notifications::NotificationCenter;
namespace NbLog = Nimbrel::NbLog;

namespace {

constexpr const char* LogSource = "PushNotificationService";
constexpr const char* GiftNotificationId = "store_daily_reward_recharged";
constexpr int LargestFamily = 99;

} // namespace

ENGINE_REGISTER(PushNotificationService, type) {
  type.Base<Component>();
  DeclareService(type).DependsOn<ServerService>(&PushNotificationService::firebaseService,
                                                &PushNotificationService::storeDailyRewardService);
}

Task<> PushNotificationService::InitEssentials() {
  Log::Info("Initialising PushNotificationService");
  co_await Init();
  // Registered only after the first Init has finished, so the handler does not run beside it. From
  // then on a re-fetch repeats both Init and InitFinal.
  ServerService::AddOnReFetch({this, &PushNotificationService::OnReFetch});
}

Task<> PushNotificationService::InitFinal() {
  CheckOnOpenNotification();
  co_return;
}

Task<> PushNotificationService::Init() {
  NotificationCenter::RegisterNotificationChannel(
      {.Id = AndroidLocalNotificationChannelId, .Name = "Local channel", .Description = "Local notifications"});
  // A missing token and an empty one are treated alike: nothing is registered. The lambda borrows
  // the token, which stays alive in this coroutine's frame until the await has ended.
  if (const std::string token = firebaseService->DeviceToken().value_or(""); !token.empty())
    co_await UntilItConnects(
        [&token] { return ServerService::Server()->Authentication().RegisterPushNotifcations(token); });
  co_await Delay(0.001);
}

Task<> PushNotificationService::OnReFetch() {
  NbLog::Log("Invoking OnReFetch delegate", LogSource);
  co_await Init();
  co_await InitFinal();
}

void PushNotificationService::OnFocus(bool focused) {
  // Focus changes that come before the server, the login and the settings are ready are dropped,
  // not kept for later.
  if (!ServerService::Ready() || !ServerService::UserLoggedIn() || !Kivo4ServerSettings::SettingsLoaded())
    return;
  Log::Info("Application focus: {}", FormatBool(focused));
  if (focused)
    CheckOnOpenNotification();
  else
    UpdateScheduledNotifications();
}

bool PushNotificationService::NotificationsEnabled() const {
  // The record stores the opposite, so a flag of false means enabled.
  return !ServerService::User()->SecondaryData()->PushNotificationsDisabled;
}

void PushNotificationService::SetNotificationsEnabled(bool value) {
  ServerService::User()->SecondaryData()->PushNotificationsDisabled = !value;
}

bool PushNotificationService::TogglePushNotificationsEnabled() {
  SetNotificationsEnabled(!NotificationsEnabled());
  return NotificationsEnabled();
}

void PushNotificationService::ClearAllScheduledNotifications() {
  NotificationCenter::CancelAllScheduledNotifications();
}

void PushNotificationService::UpdateScheduledNotifications() {
  // Cancelling first keeps repeated focus losses from piling up duplicates. It also happens when
  // the checks below end the method or notifications are switched off, so old reminders do not
  // outlive either.
  ClearAllScheduledNotifications();
  Log::Info("Trying to schedule notifications. User is: {}", ServerService::UserLoggedIn() ? "User" : "");
  Log::Info("Trying to schedule notifications. storeDailyRewardSerive: {}",
            storeDailyRewardService ? "StoreDailyRewardService" : "");
  if (!ServerService::UserLoggedIn() || !storeDailyRewardService)
    return;
  Log::Info("Passed local pull notification checks");

  const DateTime today = DateTime::Now().Date();
  const DateTime recharged = storeDailyRewardService->DailyRewardRechargeTime().ToLocalTime();
  // Left on a Monday at 18:00, the game sets this one for Tuesday at 11:55, and the drop-off
  // reminders for midnight at the start of Thursday, of the Monday two weeks later and of the day
  // 31 days on. Leaving again later counts all of them from the new day.
  if (!ScheduleFromFamily(DailyNotificationGeneric, "daily_notification_generic",
                          today.AddDays(1) + TimeSpan(11, 55, 0), "Scheduling notification generic"))
    Log::Info("Didnt find any locs for generic notification");
  if (!storeDailyRewardService->DailyRewardAvailable())
    ScheduleFromFamily(DailyGiftReady, GiftNotificationId, recharged, "Scheduling notification daily gift");
  // The constant is a prefix although it ends in a digit: the ids tried are NTF_DON_11, NTF_DON_12
  // and so on.
  ScheduleFromFamily(DropOffNotificationOne, "drop_off_one_notification_generic", today.AddDays(3),
                     "Scheduling notification daily drop off 1");
  ScheduleFromFamily(DropOffNotificationTwo, "drop_off_two_notification_generic", today.AddDays(14),
                     "Scheduling notification daily drop off 2");
  ScheduleFromFamily(DropOffNotificationThree, "drop_off_three_notification_generic", today.AddDays(31),
                     "Scheduling notification daily drop off 3");

  // Counts the finished quests: one takes the first family, two or three take the second, and none
  // or more than three schedule nothing. This reminder shares the gift's id and its recharge time.
  const auto completed = std::ranges::count(ServerService::User()->DailyQuestData()->DailyQuestsCompelted, true);
  if (completed >= 1 && completed <= 3)
    ScheduleFromFamily(completed == 1 ? DailyQuestPrizeRemainingOne : DailyQuestPrizeRemainingTwo, GiftNotificationId,
                       recharged);

  if (scheduleDebugNotification) {
    Log::Info("debug notification scheduled");
    ScheduleNotification("debug_local_notification", DateTime::Now().AddSeconds(10), "Continue"_loc, false);
  }
}

// True says that the family had a text, not that a reminder was set: ScheduleNotification may
// still drop it.
bool PushNotificationService::ScheduleFromFamily(const char* locIdPrefix, const char* notificationId,
                                                 DateTime triggerTime, std::string_view logLine) {
  const std::optional<LocID> content = TrySelectRandomLocId(locIdPrefix);
  if (!content)
    return false;
  if (!logLine.empty())
    Log::Info(logLine);
  ScheduleNotification(notificationId, triggerTime, *content, true);
  return true;
}

std::optional<LocID> PushNotificationService::TrySelectRandomLocId(const std::string& locIdPrefix) {
  std::vector<LocID> family;
  std::string text;
  for (int number = 1; number <= LargestFamily; ++number) {
    const LocID id(locIdPrefix + std::to_string(number));
    // The first number without a text ends the search. With texts 1, 2 and 4, only 1 and 2 can be
    // picked.
    if (LocManager::TryGetTextViaLocHashID(id, text) != LocManager::LocStatus::Success)
      break;
    family.push_back(id);
  }
  if (family.empty()) {
    Log::Warning("Failed to find loc id for prefix: " + locIdPrefix);
    return std::nullopt;
  }
  Log::Info("Found some locs");
  return Random::Pick(family);
}

void PushNotificationService::ScheduleNotification(const std::string& notificationId, DateTime triggerTime,
                                                   LocID content, bool showAppIconBadge,
                                                   std::optional<TimeSpan> repeatInterval) {
  Log::Info("Trying to schedule a notification: {}", FormatBool(NotificationsEnabled()));
  if (!NotificationsEnabled())
    return;
  Log::Info("Notifications are enabled");
  // The text is looked up now and sent as a finished string, so a later change of language shows
  // only after the next scheduling.
  std::string text;
  if (const auto status = LocManager::TryGetTextViaLocHashID(content, text); status != LocManager::LocStatus::Success)
    return Log::Error("Unable to get loc string for id {}, status: {}", content.Hash(), EnumName(status));

  Log::Info("Scheduling push notification for {}: {}", triggerTime.ToString(), text);
  NotificationCenter::SendNotification(
      {.Text = text,
       .FireTime = triggerTime,
       .RepeatSeconds = repeatInterval ? std::optional(repeatInterval->TotalSeconds()) : std::nullopt,
       .Number = showAppIconBadge ? 1 : 0,
       .IntentData = notificationId},
      AndroidLocalNotificationChannelId);
}

void PushNotificationService::CheckOnOpenNotification() {
  NbLog::Log("Checking push notification used to open", LogSource);
  // A failure here is logged and swallowed, so that it cannot break start-up, a re-fetch or the
  // return to the game.
  try {
    if (const auto opened = NotificationCenter::GetLastNotificationIntent())
      OnOpenedByNotification(opened->IntentData, opened->Title, opened->Text);
  } catch (...) {
    Log::Error("Error parsing last opened push notification: {}", Error::Current().ToString());
  }
}

void PushNotificationService::OnOpenedByNotification(std::string notificationId, const std::string& notificationTitle,
                                                     const std::string& notificationMessage) {
  NbLog::Log(fmt::format("Open on notification detected, id: {}, title: {}, message: {}", notificationId,
                         notificationTitle, notificationMessage),
             LogSource);
  // Without an id the title stands in, and without a title the message. If all three are empty, no
  // event is fired.
  if (notificationId.empty())
    notificationId = notificationTitle.empty() ? notificationMessage : notificationTitle;
  Log::Info("On open notification id: " + notificationId);
  if (notificationId.empty())
    return;
  Log::Info("Firing Push notification opened event with id: " + notificationId);
  Nimbrel::Events::EventManager::Fire(this, Analytics::AnalyticsNotificationsEnterEvent{notificationId});
}

} // namespace Kivo4
