/*
 * Plays limited-time events through their screen against a simulated host, using a virtual clock
 * to move from before the start to after the end. Scores are added on the host and fetched, and
 * the screen is then reopened to show them. Rewards are checked both as currency and as the popups
 * shown, so a double payment or an unearned popup is noticed. The last tests cover colour parsing
 * and the leaderboard.
 */
#include "backend/ServerService.h"
#include "engine/canvas/Image.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "host/rules/Events.h"
#include "screens/features/events/PNL_Events.h"
#include "support/ScreenTest.h"

using namespace Engine;
using namespace Kivo4;
using namespace Testing;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;
using testing::ElementsAre;

namespace {

constexpr double Hour = 3600;

/// Events of ten hours each, that start so many hours after the test does. Their prize has no gems.
Host::Title TitleWithEventsAt(std::vector<int> startHours) {
  Host::Title title = GameTitle();
  const DateTime now = DateTime::FromUnixSeconds(VirtualClock().UnixMicroseconds() / 1'000'000);
  // Each start hour takes the next weekly event as its model, so there may be no more hours than
  // weekly events.
  for (std::size_t index = 0; const int start : startHours) {
    const auto event = std::make_shared<LimitedTimeEventSettings>(title.weeklyEvents.at(index++));
    event->StartDateTimeUTC = Calendar::DateTime::From(now.AddHours(start));
    event->EndDateTimeUTC = Calendar::DateTime::From(now.AddHours(start + 10));
    // Without gems in the prize, the gems counted later can come from the top three reward alone.
    event->Reward.pop_back();
    title.settings.LimitedTimeEventArray.push_back(event);
  }
  // The weekly events would otherwise still be in the title, and a test that passes no hours
  // expects to find no event.
  title.weeklyEvents.clear();
  return title;
}

struct EventScreenGame : ScreenTest {
  explicit EventScreenGame(std::vector<int> startHours)
      : ScreenTest("PNL_Events", {.name = "Alice#111"}, TitleWithEventsAt(std::move(startHours))) {}

  // The points are added on the host, so the fetch is needed before the client's record shows
  // them.
  void Score(int points) {
    host->WithPlayer([=](const Host::Player& player) { Host::AddEventScore(player, points); });
    Await(ServerService::User()->FetchFastUserDataAsync());
  }
  // Waits for the old panel to go before opening the next, so that later lookups cannot find the
  // closing one.
  void Reopen() {
    Back();
    WaitUntilGone("PNL_Events");
    Open("Events");
  }
};

TEST(EventScreen, GoesFromComingSoonToItsPrizeAndEndsWithTheTopThreeReward) {
  EventScreenGame game({1});
  game.Open("Events");
  // The prefix leaves the last digit open, which allows for the few seconds that opening the
  // screen takes.
  EXPECT_THAT(game.VisibleTexts("Timer"), ElementsAre("starts in", testing::StartsWith("0h 59m 5")));
  EXPECT_FALSE(game.CanTap("ToLeaderboard"));
  game.Tap("Play");
  EXPECT_FALSE(game.TryFind("Event"));

  // The event starts after one hour and lasts ten. Six hours on, five of the ten have passed,
  // which is the half-filled ring checked below.
  game.Clock().Advance(6 * Hour);
  game.Score(900);
  game.Reopen();
  game.SaveScreenshot("event");
  EXPECT_EQ(game.TextOf("TimerTitle"), "ends in");
  EXPECT_NEAR(game.Get<Image>("Ring")->FillAmount(), 0.5, 0.01);
  EXPECT_EQ(game.TextOf("EventScore"), "900 / 2500");
  EXPECT_FALSE(game.TryFind("Prize"));

  // Together with the earlier 900 this makes 2900, past the 2500 needed for the prize.
  game.Score(2000);
  game.Reopen();
  game.SaveScreenshot("event-prize");
  const int coins = game.host->Coins();
  EXPECT_FALSE(game.TryFind("Play"));
  game.Tap("Prize");
  game.WaitFor("PrizeNotReady/Claimed");
  // A second claim after the one made by tapping. The coins must have risen by 300 once, and one
  // popup must have been shown.
  game.Await(Service::Get<LTEService>()->GrantPlayerLTEBaseReward());
  EXPECT_EQ(ServerService::User()->Currency().Coins(), coins + 300);
  EXPECT_THAT(game.rewardsShown, ElementsAre("Event Rewards"));

  // Eleven hours have now passed since the test began, which is when the event ends.
  game.Clock().Advance(5 * Hour);
  game.WaitForText("No Event");
  int finalPosition = -1;
  using Ended = Events::AnalyticsLeaderboardsEndEvent;
  // Listening has to begin before the leaderboard opens, since the event is fired while it is
  // shown.
  EventManager::Listen<Ended>(
      EventManager::RecordCallback<Ended>([&](const Ended& ended) { finalPosition = ended.Position; }));
  game.Tap("ToLeaderboard");
  game.RunFor(1);
  game.SaveScreenshot("event-leaderboard");
  EXPECT_THAT(game.VisibleTexts("OwnRow"), ElementsAre("2", "Alice#111", "2900"));
  EXPECT_EQ(game.TextOf("Second/Name"), "Alice#111");
  // The reported position counts from zero, so the second place in the player's row is 1 here.
  EXPECT_EQ(finalPosition, 1);

  const int gems = game.host->Gems();
  // Two attempts must pay the 30 gems once and show one popup.
  for (int i = 0; i < 2; ++i) {
    Service::Get<LTEService>()->TryClaimTopThreeReward();
    game.RunFor(1);
  }
  EXPECT_EQ(game.host->Gems(), gems + 30);
  EXPECT_THAT(game.rewardsShown, ElementsAre("Event Rewards", "Top Three in the Event"));
}

TEST(EventScreen, ThePrizeShowsItsRewardsOnlyWhenTheHostSaysTheyWereGranted) {
  EventScreenGame game({-1});
  game.Score(3000);
  // Just an explicit true counts as granted. An error, a false and an answer without the field
  // must show nothing.
  const std::pair<Json, bool> cases[] = {{{{"BlunkError", 1}}, false},
                                         {{{"RewardGranted", false}}, false},
                                         {{{"RewardGranted", true}}, true},
                                         {Json::object(), false}};
  for (const auto& [answer, shown] : cases) {
    // The claim mark is taken back on the host, so that an earlier round does not decide the
    // outcome of the next.
    game.host->WithPlayer([](const Host::Player& player) {
      player.Edit<UserCoreData>([](UserCoreData& core) { core.LTEBaseRewardClaimed = false; });
    });
    game.EditAnswers("ClaimReward", [answer](Json& data) { data["FunctionResult"] = answer; });
    game.rewardsShown.clear();
    game.Await(Service::Get<LTEService>()->GrantPlayerLTEBaseReward());
    EXPECT_EQ(game.rewardsShown.size(), shown ? 1u : 0u) << answer.dump();
  }
}

TEST(EventScreen, TheNextEventBringsItsOwnTitleAndMinigamesAndStartsAtZero) {
  // The first event ends at hour 9 and the second starts at hour 12, so at hour 13 the second has
  // been running for an hour.
  EventScreenGame game({-1, 12});
  game.Score(900);
  game.Open("Events");
  EXPECT_EQ(game.TextOf("EventName"), "Harvest Fair");
  game.Clock().Advance(13 * Hour);
  game.Reopen();
  EXPECT_EQ(game.TextOf("EventName"), "Baking Day");
  // The 900 points belonged to the first event and must not be carried over.
  EXPECT_EQ(game.TextOf("EventScore"), "0 / 3000");

  game.Tap("Play");
  game.WaitUntilGone("PNL_Events");
  EXPECT_THAT(game.WinRound(700), testing::StartsWith("BakingDay"));
  // The round's score counts for the event once the session has reached the backend, so this is
  // awaited before the screen is opened.
  game.Await(game.Session().SendMinigameSessionToBackend());
  game.Open("Events");
  EXPECT_EQ(game.TextOf("EventScore"), "700 / 3000");
}

TEST(EventScreen, PlayWaitsForTheEventsMinigamesThatAFetchOfTheRecordsLetGo) {
  EventScreenGame game({-1});
  game.Open("Events");
  game.Back();
  game.WaitUntilGone("PNL_Events");
  // Fetching the records again drops the minigames' records, and the next opening loads them anew: a press before
  // they are in stands for a player whose content comes slowly.
  game.Await(Service::Get<ServerService>()->ReFetchAllUserData());
  // Opened directly through the panel service, so that Play can be pressed without first waiting
  // for the screen's content.
  Nimbrel::UIPanels::UIPanel::PanelService().GetPanel("Events")->ShowPopup(
      [&](std::string text) { game.result = std::move(text); });
  game.Await(game.Get<PNL_Events>("PNL_Events")->UI_PlayButtonPressed());
  EXPECT_TRUE(game.Session().MinigamesSessionRunning());
  EXPECT_EQ(game.result, "Confirm");
}

TEST(EventScreen, WithoutAnEventItOffersNoPrizeAndCloses) {
  EventScreenGame game({});
  game.AllowErrors("No LTEs are in the array");
  game.Open("Events");
  game.SaveScreenshot("event-none");
  EXPECT_EQ(game.TextOf("EventName"), "No Event");
  EXPECT_FALSE(game.TryFind("Prize") || game.TryFind("BusyOverlay"));
  // Play must do nothing without an event: the panel has to be still there for Close to be tapped.
  game.Tap("Play");
  game.Tap("Close");
  EXPECT_EQ(game.result, "Confirm");
}

TEST(EventScreen, ReadsColours) {
  Driver driver;
  // Hexadecimal colours are read as red, green, blue and an optional alpha, so 0x00FF0000 is green
  // with alpha 0. Numbers joined by underscores follow the same order, and a missing alpha is 1.
  // Text that cannot be read gives white.
  const std::pair<const char*, Color> cases[] = {{"0xFF0000", {1, 0, 0, 1}},    {"0x00FF0000", {0, 1, 0, 0}},
                                                 {"0_0.5_1", {0, 0.5f, 1, 1}},  {"0_0_0_0.25", {0, 0, 0, 0.25f}},
                                                 {"red", Color::White()},       {"0_1", Color::White()},
                                                 {"0x1234567", Color::White()}, {"a_b_c", Color::White()}};
  for (const auto& [text, color] : cases)
    EXPECT_EQ(PNL_Events::TranslateStringToColor(text), color) << text;
  // Four of the texts fall back to white, but two of them log this error.
  EXPECT_EQ(driver.TakeErrors("Failed to translate"), 2);
}

TEST(LeaderboardScreen, ListsEachScoreOnceAndAsksForThreeBeans) {
  ScreenTest game("PNL_Leaderboards");
  // The panel is asked for twice, here and through Open, and must still list each score once.
  Nimbrel::UIPanels::UIPanel::PanelService().Show("Leaderboards");
  game.Open("Leaderboards");
  game.SaveScreenshot("leaderboard");
  EXPECT_EQ(game.FindAll("Rank").size(), GameTitle().simulatedPlayers.size());
  EXPECT_THAT(game.VisibleTexts("Cloned-0"), ElementsAre("1", "Robo Runner", "4200"));
  // Three players' details are requested, however many rows the list has.
  EXPECT_EQ(game.CallsOf("GetUserInfo"), 3);
}

} // namespace
