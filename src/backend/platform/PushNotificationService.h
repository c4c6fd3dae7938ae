#pragma once

#include "engine/base/DateTime.h"
#include "engine/scene/Component.h"
#include "framework/services/IService.h"
#include "ui/localisation/LocID.h"

namespace Kivo4 {

class FirebaseMessagingService;
class IStoreDailyRewardService;

/// Schedules the reminders afresh whenever the game loses the focus, reports a return through one of them, and gives
/// the back end the device's push token.
class PushNotificationService : public Engine::Component,
                                public Nimbrel::GameFramework::IServiceAsync,
                                public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  using LocID = Nimbrel::Localisation::LocID;

  static constexpr const char* AndroidLocalNotificationChannelId = "local-channel";

  /// Each begins a family of text ids, numbered from 1 without gaps.
  static constexpr const char* DailyNotificationGeneric = "NTF_DNG_";
  static constexpr const char* DailyGiftReady = "NTF_DGR_";
  static constexpr const char* DropOffNotificationOne = "NTF_DON_1";
  static constexpr const char* DropOffNotificationTwo = "NTF_DON_2";
  static constexpr const char* DropOffNotificationThree = "NTF_DON_3";
  static constexpr const char* DailyQuestPrizeRemainingOne = "NTF_DMPRO_";
  static constexpr const char* DailyQuestPrizeRemainingTwo = "NTF_DMPRTP_";
  /// Nothing schedules these yet.
  static constexpr const char* DailyQuestPrize = "NTF_DMP_";
  static constexpr const char* FriendRequest = "NTF_FT_";
  static constexpr const char* FriendChallengeChallengee = "NTF_FCC_";
  static constexpr const char* FriendChallengeDone = "NTF_FCD_";
  static constexpr const char* EnergyRecharged = "NTF_ER_";
  static constexpr const char* EventExpiryNotice = "NTF_EEN";

  /// Kept in the player's secondary record, which the caller saves.
  bool NotificationsEnabled() const;
  void SetNotificationsEnabled(bool value);
  /// Gives the new state.
  bool TogglePushNotificationsEnabled();
  /// From now on, leaving the game also schedules a test notification ten seconds ahead.
  bool AllowSchedulingDebugNotifications() { return scheduleDebugNotification = true; }

  void UpdateScheduledNotifications();
  void ClearAllScheduledNotifications();
  /// None for a family without texts.
  static std::optional<LocID> TrySelectRandomLocId(const std::string& locIdPrefix);
  /// `triggerTime` is local.
  void ScheduleNotification(const std::string& notificationId, Engine::DateTime triggerTime, LocID content,
                            bool showAppIconBadge, std::optional<Engine::TimeSpan> repeatInterval = {});

  void CheckOnOpenNotification();
  void OnOpenedByNotification(std::string notificationId, const std::string& notificationTitle,
                              const std::string& notificationMessage);

  Engine::Task<> InitEssentials() override;
  Engine::Task<> InitFinal() override;
  std::string EssentialsLoadingMessage() const override { return "Doing Stretches..."; }

protected:
  void OnFocus(bool focused) override;

private:
  Engine::Task<> Init();
  Engine::Task<> OnReFetch();
  /// False when the family has no texts.
  bool ScheduleFromFamily(const char* locIdPrefix, const char* notificationId, Engine::DateTime triggerTime,
                          std::string_view logLine = {});

  Engine::Ref<FirebaseMessagingService> firebaseService;
  Engine::Ref<IStoreDailyRewardService> storeDailyRewardService;
  bool scheduleDebugNotification = false;

  ENGINE_TYPE(PushNotificationService);
};

} // namespace Kivo4
