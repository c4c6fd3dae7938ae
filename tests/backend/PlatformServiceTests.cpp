/*
 * Runs the platform services inside a simulated online game: sign-in, reviews, notifications, push
 * tokens, remote configuration and the hidden list. Start brings the game up with three of the
 * services and Neighbours, which answers for the daily reward; tests that need none of these call
 * the game's own Start. The tests then act from outside, by changing focus, touching the screen,
 * setting SDK options or watching requests, and check what the services scheduled, sent or logged.
 * Options that shape start-up have to be set before Start.
 */
#include "backend/platform/AppReviewService.h"
#include "backend/platform/AppleAuthService.h"
#include "backend/platform/FirebaseMessagingService.h"
#include "backend/platform/FirebaseRemoteConfigService.h"
#include "backend/platform/Notifications.h"
#include "backend/platform/PushNotificationService.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Preferences.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/DeclareService.h"
#include "framework/services/Service.h"
#include "monetisation/analytics/IAnalyticsInitService.h"
#include "monetisation/store/IStoreDailyRewardService.h"
#include "sdk/analytics/UserProperties.h"
#include "sdk/messaging/PushMessaging.h"
#include "sdk/notifications/NotificationCenter.h"
#include "sdk/remoteconfig/RemoteConfigClient.h"
#include "support/OnlineGame.h"

#include <gmock/gmock.h>

namespace Kivo4::PlatformServiceTests {

using namespace Engine;
using namespace Testing;
using Nimbrel::GameFramework::Service;
using Sdk::Notifications::NotificationCenter;
using testing::ElementsAre;

/// The services that these depend on.
class Neighbours : public Object,
                   public Nimbrel::GameFramework::IService,
                   public IAnalyticsInitService,
                   public IStoreDailyRewardService {
public:
  // The three answers derive from rechargeTime, so a test sets that one field. Five hours ahead of
  // now means no reward yet and about five hours remaining.
  bool DailyRewardAvailable() const override { return rechargeTime < DateTime::UtcNow(); }
  TimeSpan DailyRewardRechargeTimeRemaining() const override { return rechargeTime - DateTime::UtcNow(); }
  DateTime DailyRewardRechargeTime() const override { return rechargeTime; }
  Task<bool> ClaimDailyReward() override { return TaskFromResult(true); }

  DateTime rechargeTime;

private:
  ENGINE_TYPE(Neighbours);
};

ENGINE_REGISTER(Neighbours, type) {
  DeclareService(type).TestService();
}

class PlatformServices : public testing::Test {
protected:
  void Start() {
    game.Start({&TypeOf<Neighbours>(), &TypeOf<FirebaseMessagingService>(), &TypeOf<PushNotificationService>(),
                &TypeOf<FirebaseRemoteConfigService>()});
  }

  // Gains focus and loses it again, so that the game is left from a focused state whatever came
  // before. Returns the whole schedule as short ids, in order: an intent that starts with
  // "daily_notification" gives "daily", and one without that ending is kept whole.
  static std::vector<std::string> ScheduleOnLeaving() {
    App().SetFocused(true);
    App().SetFocused(false);
    std::vector<std::string> ids;
    for (const auto& notification : NotificationCenter::Scheduled())
      ids.push_back(notification.IntentData.substr(0, notification.IntentData.find("_notification")));
    return ids;
  }

  OnlineGame game;
};

TEST_F(PlatformServices, AndroidOffersNoSignInButKeepsAnOldTokenSecret) {
  // Has to be stored before the game starts, since the service takes the token over at start-up:
  // the preference is gone afterwards, and the token is still readable from the service.
  Preferences::SetString("AppleIdKey", "old token");
  game.Start();
  const auto apple = Service::Get<AppleAuthService>();
  EXPECT_FALSE(Preferences::HasKey("AppleIdKey"));
  EXPECT_EQ(apple->IdentityToken(), "old token");
  apple->SignOutWithApple();
  EXPECT_FALSE(apple->SignInWithApple().Result());
  EXPECT_FALSE(apple->LoggedIn());
}

TEST_F(PlatformServices, AsksForAReviewInTheGameOrInTheStore) {
  AppReviewService review;
  std::string opened;
  App().Get<Platform>().OnAddressOpened += [&](const std::string& address) { opened = address; };
  review.OpenStorePage();
  EXPECT_THAT(opened, testing::EndsWith("/store/apps/details?id=" + StoreListingOptions().packageId));

  review.PromptAppReview();
  game.WaitForText("SIMULATED");
  game.Back();
  game.WaitUntilGone("SimulatedReview");
  // A closed dialog that kept the input captured would leave the game deaf to touches.
  EXPECT_FALSE(App().Get<Input>().IsCaptured());
}

TEST_F(PlatformServices, LeavingTheGameSchedulesTheRemindersAfresh) {
  // No service is running yet, so losing focus schedules nothing.
  EXPECT_TRUE(ScheduleOnLeaving().empty());
  Start();
  EXPECT_THAT(ScheduleOnLeaving(), ElementsAre("daily", "drop_off_one", "drop_off_two", "drop_off_three"));
  // The reminder is due at 11:55 tomorrow by the player's clock, so the stored time is converted
  // to local time before it is compared.
  EXPECT_EQ(NotificationCenter::Scheduled()[0].FireTime.ToLocalTime(),
            DateTime::Now().Date().AddDays(1) + TimeSpan(11, 55, 0));

  Service::Get<Neighbours>()->rechargeTime = DateTime::UtcNow().AddHours(5);
  // Two of four quests are done, a state between none and all.
  ServerService::User()->DailyQuestData()->DailyQuestsCompelted = {true, false, true, false};
  EXPECT_EQ(std::ranges::count(ScheduleOnLeaving(), "store_daily_reward_recharged"), 2);
  game.Restart();
  // Read after the restart: what was scheduled has to outlast the game that scheduled it.
  EXPECT_THAT(NotificationCenter::Scheduled().at(5).Text, testing::StartsWith("Nearly there"));

  Start();
  // The toggle returns the new state. The list checked next is the complete schedule, so it also
  // shows that nothing from the earlier run is left in it.
  EXPECT_FALSE(Service::Get<PushNotificationService>()->TogglePushNotificationsEnabled());
  EXPECT_TRUE(ScheduleOnLeaving().empty());
}

TEST_F(PlatformServices, ReturningToADeliveredNotificationIsReportedOnce) {
  Start();
  std::vector<std::string> opened;
  Nimbrel::Events::EventManager::Listen<Analytics::AnalyticsNotificationsEnterEvent>(
      [&](const Analytics::AnalyticsNotificationsEnterEvent& event) { opened.push_back(event.NotificationID); });
  const auto service = Service::Get<PushNotificationService>();
  service->AllowSchedulingDebugNotifications();
  ScheduleOnLeaving();
  // The notification has to be delivered before the game regains focus, or there would be nothing
  // to report. The first return below reports it, and the second must not report it again.
  game.WaitForText("Simulated notification");
  ScheduleOnLeaving();
  ScheduleOnLeaving();
  // Reported directly, this one is identified by its title.
  service->OnOpenedByNotification("", "title", "message");
  EXPECT_THAT(opened, ElementsAre("debug_local_notification", "title"));
}

TEST_F(PlatformServices, ThePushTokenReachesTheBackEndAndNotTheLog) {
  Start();
  const auto messaging = Service::Get<FirebaseMessagingService>();
  const std::string first = messaging->DeviceToken().value();
  // The token changes after start-up, so the next fetch of user data has to register the new one
  // and not the one first read.
  messaging->FirebaseApp().RefreshToken();
  game.RunFrames(2);
  std::string registered;
  game.host->intercept = [&](const std::string&, const HttpRequest& request) {
    // Runs for each intercepted request and overwrites the last result, leaving an empty text when
    // the body has no token. The comparison below therefore needs the registration to be the last
    // request seen.
    registered = ParseJson(request.body).value("DeviceToken", "");
    return std::nullopt;
  };
  game.Await(Service::Get<ServerService>()->ReFetchAllUserData());
  EXPECT_EQ(registered, messaging->DeviceToken());
  EXPECT_NE(registered, first);
  EXPECT_EQ(game.CountLogged(first) + game.CountLogged(registered), 0);
}

// Messaging may be missing altogether, or be there and fail to give a token. Either way the game
// starts, logs one error and sends no registration to the back end.
TEST_F(PlatformServices, StartUpGoesOnWithoutAPushToken) {
  using Sdk::Messaging::MessagingOptions;
  for (const MessagingOptions options : {MessagingOptions{.available = false}, {.tokenRequestFails = true}}) {
    game.Restart();
    App().Settings().Options<MessagingOptions>() = options;
    Start();
    EXPECT_EQ(game.TakeErrors("Firebase"), 1);
  }
  EXPECT_EQ(std::ranges::count(game.host->calls, "AndroidDevicePushNotificationRegistration"), 0);
}

TEST_F(PlatformServices, RemoteConfigurationKeepsItsValuesWhenAFetchFails) {
  auto& remote = App().Settings().Options<Sdk::RemoteConfig::RemoteConfigOptions>();
  // One failed initialisation is reported once, and the override still reaches the analytics
  // properties.
  remote = {.overrides = {{"split_test_name", "big beans"}}, .failingInitialisations = 1};
  Start();
  EXPECT_EQ(game.TakeErrors("could not be initialised"), 1);
  EXPECT_EQ(Sdk::Analytics::UserProperties(), (OrderedMap<std::string, std::string>{{"split_test_name", "big beans"}}));

  const auto config = Service::Get<IRemoteConfigService>();
  const auto coins = [&] { return config->ConfigValues().at("reward_ads_free_coins_world_hub").LongValue(); };
  const auto published = coins();
  // A value of 1, set by hand, can be told apart from the published one: the failed fetch must
  // leave it alone, and the later successful fetch must replace it.
  config->SetRemoteConfigValue("reward_ads_free_coins_world_hub", RemoteConfigValue("1"));
  remote.reachable = false;
  game.Await(Service::Get<ServerService>()->ReFetchAllUserData());
  EXPECT_EQ(game.TakeErrors("Failed to fetch firebase remote config: Failure - Error"), 1);
  EXPECT_EQ(coins(), 1);

  remote.reachable = true;
  ServerService::User()->CoreData()->EquippedBean.clear();
  game.Await(Service::Get<ServerService>()->ReFetchAllUserData());
  EXPECT_EQ(coins(), published);
  // The pattern has to match the whole text, so the number lies between 0 and 99 and has no sign.
  EXPECT_THAT(Sdk::Analytics::UserProperties().at("custom_random_number"), testing::MatchesRegex("[0-9][0-9]?"));
}

TEST_F(PlatformServices, TheHiddenListOpensOnlyForTheWholePattern) {
  Start();
  // Taps seven times, at 100, 400, 100 and so on, then presses at 400 as the eighth touch and
  // holds it. The pause falls after the fourth tap, in the middle of the pattern.
  const auto opens = [&](double pause, double hold) {
    for (int tap = 0; tap < 7; ++tap) {
      game.TapAt({tap % 2 ? 400 : 100, 500});
      game.RunFor(tap == 3 ? pause : 0);
    }
    game.PressAt({400, 500});
    game.RunFor(hold);
    game.Release();
    game.RunFor(1);
    return game.Sees("split_test_name : ");
  };
  // A pause of 0.6 seconds breaks the pattern, and a hold of 2.5 is too short where 3.2 is enough.
  // The failed attempts come first, so they also show that their taps don't count towards the next
  // one.
  EXPECT_FALSE(opens(0.6, 3.2));
  EXPECT_FALSE(opens(0, 2.5));
  EXPECT_TRUE(opens(0, 3.2));
  game.TapText("X");
  game.WaitUntil([&] { return !game.Sees("split_test_name"); });
}

TEST_F(PlatformServices, GlobalNotificationsHideWhenDismissedOrExpired) {
  game.Start();
  Notifications::LoadGlobalNotifications(
      ParseJson(R"([{"GUID": "old", "Expires": "2020-01-01T00:00:00Z"}, {"GUID": "a", "Type": 2}, {"GUID": "b"}])"));
  const auto view = std::make_shared<Notifications>();
  // The first entry shown must be "a", since "old" expired in 2020. If "old" were still listed, it
  // would be the one cleared here and "a" would remain beside "b".
  game.Await(view->ClearGlobalNotification(view->GlobalNotifications().at(0)));
  EXPECT_THAT(view->GlobalNotifications(), ElementsAre(testing::Field(&Notification::GUID, "b")));
  // The entry "b" came without an expiry date, yet it is gone three days later, so such entries
  // don't stay for good.
  game.Clock().Advance(3 * 24 * 3600);
  EXPECT_TRUE(view->GlobalNotifications().empty());
}

} // namespace Kivo4::PlatformServiceTests
