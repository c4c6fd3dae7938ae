/*
 * Plays the hub from start to finish against a host the test controls: an account is prepared on
 * the host, the game starts and signs in with it, and taps on scene paths drive it. Results are
 * read from the screen, from the host's stored records, or from both. The account, and a title
 * with its own settings, must be in place before the start. Spoiled answers are installed only
 * once the hub is open, so the start itself runs on good ones.
 */
#include "backend/ServerService.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/canvas/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"
#include "framework/services/Service.h"
#include "host/rules/Events.h"
#include "player/Area.h"
#include "player/WorldService.h"
#include "support/Game.h"

#include <gmock/gmock.h>

using namespace Kivo4;
using Kivo4::Events::LoadedAreaAssetEvent;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;
using Testing::Game;

/// The title's one event, begun an hour ago and ending so many hours from now.
static std::shared_ptr<LimitedTimeEventSettings> RunOneEvent(Kivo4::Host::Title& title, int hoursLeft) {
  // The time comes from a fresh clock because callers build the event before any Game exists.
  // Microseconds are cut down to whole seconds.
  const Engine::DateTime now = Engine::DateTime::FromUnixSeconds(Engine::VirtualClock().UnixMicroseconds() / 1'000'000);
  // The event is a copy, taken before the list is cleared below; at(0) throws if the title has no
  // weekly event.
  const auto event = std::make_shared<LimitedTimeEventSettings>(title.weeklyEvents.at(0));
  event->StartDateTimeUTC = Calendar::DateTime::From(now.AddHours(-1));
  event->EndDateTimeUTC = Calendar::DateTime::From(now.AddHours(hoursLeft));
  title.settings.LimitedTimeEventArray = {event};
  title.weeklyEvents.clear();
  // The settings hold this same object, so a caller can compare the host's results with the
  // event's own name and reward.
  return event;
}

TEST(HubJourney, TheTitleLeadsToTheHubWhereTheBeanWalks) {
  Game game;
  game.host->PrepareNextAccount({.coins = 120, .gems = 7});
  game.StartAtTitle();
  game.SaveScreenshot("title");
  game.Tap("PNL_MainMenu/Start");
  const auto bean = game.WaitFor("Hub/CH_Tibbly_01");
  game.RunFrames(2);
  const Engine::Vec3 start = bean->GetTransform().Position();
  game.RunFor(0.5);
  // A bean that stands still would give a distance of 0; half a second of walking must cover more
  // than 0.1.
  EXPECT_GT(glm::distance(bean->GetTransform().Position(), start), 0.1f);
  EXPECT_EQ(game.TextOf("CoinCounter"), "120");
  EXPECT_EQ(game.TextOf("GemCounter"), "7");
  EXPECT_EQ(game.TextOf("AreaName"), "Tumble Field");
  game.SaveScreenshot("hub");
}

// Tumble Field has five items, so four placed leave only OldWindmill, and buying it completes the
// area. The new bean's card comes first and the area's card follows it.
TEST(HubJourney, TheLastItemFreesABeanAndOpensTheNextArea) {
  Game game;
  game.host->PrepareNextAccount({.coins = 5000, .itemsPlaced = 4});
  game.StartInHub();
  game.Tap("Main/Build");
  game.RunFor(0.5);
  game.SaveScreenshot("build");
  game.Tap("OldWindmill/Buy");
  game.WaitForText("Flimp!");
  game.RunFor(0.6);
  game.SaveScreenshot("bean-card");
  EXPECT_FALSE(game.TryFind("Hub/CH_Tibbly_01")) << "The player's bean stands on the land behind the new bean's card.";
  game.Tap("BeanCard/Welcome");
  game.WaitForText("Camp Catastrophe is open!");
  game.SaveScreenshot("area-card");
  game.Tap("AreaCard/Onwards");
  game.WaitFor("Main/Play");
  EXPECT_EQ(game.TextOf("AreaName"), "Camp Catastrophe");
  // The bean that was absent behind the card has to come back in the new area.
  game.WaitFor("Hub/CH_Tibbly_01");
  EXPECT_TRUE(ServerService::User()->OwnsItem("Flimp"));
}

// Runs the same completion twice. With a bean the player taps through two cards; without one the
// hub must return by itself, with no tap at all. Either way the new area is announced exactly
// once.
TEST(HubJourney, TheNextAreaIsAnnouncedOnceItStandsWithOrWithoutARewardBean) {
  for (const std::string bean : {"Flimp", ""}) {
    SCOPED_TRACE(bean);
    Host::Title title = Testing::GameTitle();
    // The title is changed before it is moved into the Game, which starts from it.
    title.world.at(0)->Areas.at(0)->RewardBeanName = bean;
    Game game({}, std::move(title));
    game.host->PrepareNextAccount({.coins = 5000, .itemsPlaced = 4});
    game.StartInHub();
    const auto world = Service::Get<WorldService>();
    std::vector<std::string> announced;
    // Listening begins after the hub has opened, so only loads from the purchase onwards are
    // recorded. The name is read inside the callback, which means the new area must already be the
    // active one when the event fires.
    EventManager::Listen<LoadedAreaAssetEvent>(EventManager::RecordCallback<LoadedAreaAssetEvent>(
        [&](const LoadedAreaAssetEvent&) { announced.push_back(world->ActiveAreaAsset()->Owner().Name()); }));

    game.Tap("Main/Build");
    game.Tap("OldWindmill/Buy");
    // Without this wait, the later wait for Main/Play could be met at once by the hub as it stood
    // before the completion.
    game.WaitUntilGone("Main/Play");
    if (!bean.empty()) {
      game.WaitFor("BeanCard/Welcome");
      game.Tap("BeanCard/Welcome");
      game.Tap("AreaCard/Onwards");
    }
    game.WaitUntil([&] { return static_cast<bool>(game.TryFind("Main/Play")); }, "the hub");
    ASSERT_TRUE(world->ActiveAreaAsset());
    EXPECT_EQ(world->ActiveAreaAsset()->Owner().Name(), "A_CampCatastrophe(Clone)");
    // Fails on a second announcement just as it does on a missing one.
    EXPECT_THAT(announced, testing::ElementsAre("A_CampCatastrophe(Clone)"));
    EXPECT_EQ(game.CountLogged("Playlist name is: CampCatastrophe"), 1);
    EXPECT_FALSE(game.TryFind("BeanCard"));
  }
}

TEST(HubJourney, ABoughtItemSparklesInFreesWhatNeedsItAndIsThereAfterARestart) {
  Game game;
  game.host->PrepareNextAccount({.coins = 500});
  game.StartInHub();
  game.Tap("Main/Build");
  // The pumpkins need the hay bales, so they cannot be bought yet although the coins are there.
  EXPECT_FALSE(game.CanTap("PumpkinPatch/Buy"));
  game.Tap("HayBales/Buy");
  game.WaitFor("A_TumbleField(Clone)/HayBales/Sparkle");
  // The bales cost 100, so 500 becomes 400. The host's balance is checked directly, while the
  // counter on screen is given time to follow.
  EXPECT_EQ(game.host->Coins(), 400);
  game.WaitUntil([&] { return game.TextOf("CoinCounter") == "400"; }, "the coins to drop");
  game.WaitUntil([&] { return game.CanTap("PumpkinPatch/Buy"); }, "the pumpkins to be on sale");

  game.Restart();
  game.StartInHub();
  // The area is built again from what was saved: the bought bales stand, and the pumpkins, which
  // were only put on sale, do not.
  EXPECT_TRUE(game.TryFind("A_TumbleField(Clone)/HayBales"));
  EXPECT_FALSE(game.TryFind("A_TumbleField(Clone)/PumpkinPatch"));
}

TEST(HubJourney, BuiltItemsAreStillStandingAfterASession) {
  Game game;
  game.host->PrepareNextAccount({.itemsPlaced = 2});
  game.StartInHub();
  // Looks the item up anew on each call, so it also measures whatever object stands there after
  // the round. Height is checked because an item can be present in the scene and still be scaled
  // flat.
  const auto heightOf = [&](const char* item) {
    return game.Find(std::string("A_TumbleField(Clone)/") + item)->GetTransform().WorldScale().y;
  };
  game.WaitUntil([&] { return heightOf("HayBales") > 0.9f; }, "the hay bales to stand");
  EXPECT_GT(heightOf("PumpkinPatch"), 0.9f);

  game.Tap("Main/Play");
  game.WaitFor("PNL_Minigame/Pause");
  game.Tap("PNL_Minigame/Pause");
  game.Tap("PauseMenu/Quit");
  game.WaitFor("Main/Play");
  // Another second passes before measuring, so items that shrink shortly after the return are
  // caught as well.
  game.RunFor(1);
  EXPECT_GT(heightOf("HayBales"), 0.9f);
  EXPECT_GT(heightOf("PumpkinPatch"), 0.9f);
}

TEST(HubJourney, QuittingRightAfterTheLastItemStillLeadsToTheNextArea) {
  Game game;
  game.host->PrepareNextAccount({.coins = 5000, .itemsPlaced = 4});
  game.StartInHub();
  game.Tap("Main/Build");
  game.Tap("OldWindmill/Buy");
  // The restart comes half a second after the purchase, before any card has been tapped.
  game.RunFor(0.5);
  game.Restart();
  game.StartInHub();
  // Either sight will do, since the test does not fix how far the completion had got when the game
  // stopped: the bean's card may still be due, or the new area may already be open.
  game.WaitUntil([&] { return game.TryFind("BeanCard") || game.TextOf("AreaName") == "Camp Catastrophe"; },
                 "the next area");
}

// Tries two bad answers to the completion, an error object and a plain string. In both cases the
// player must end up in the old area, without the bean and with a hub that takes taps.
TEST(HubJourney, ACompletionThatIsRefusedOrGarbledFreesNoBeanAndGivesTheHubBack) {
  for (const Engine::Json& answer : {Engine::Json{{"BlunkError", 1}}, Engine::Json("garbled")}) {
    SCOPED_TRACE(answer.dump());
    Game game;
    game.host->PrepareNextAccount({.coins = 5000, .itemsPlaced = 4});
    game.StartInHub();
    game.AllowErrors("");
    // Only the function's result is replaced; the rest of the answer stays as the host wrote it.
    game.host->EditAnswers("CompleteArea", [answer](Engine::Json& data) { data["FunctionResult"] = answer; });
    game.Tap("Main/Build");
    game.Tap("OldWindmill/Buy");
    game.RunFor(3);
    // The string brings up a popup that has to be closed before the hub can be tapped. The error
    // object needs no tap.
    if (answer.is_string()) {
      game.Tap("PNL_Popup_Default/OK");
      game.RunFor(0.5);
    }
    EXPECT_FALSE(game.TryFind("BeanCard"));
    EXPECT_TRUE(game.CanTap("Main/Play"));
    EXPECT_EQ(game.TextOf("AreaName"), "Tumble Field");
    EXPECT_FALSE(ServerService::User()->OwnsItem("Flimp"));
  }
}

TEST(HubJourney, ARefusedItemPurchaseLeavesTheBuildScreenUsable) {
  Game game;
  game.host->PrepareNextAccount({.coins = 5000});
  game.StartInHub();
  game.AllowErrors("");
  game.host->EditAnswers("PurchaseAreaItem", [](Engine::Json& data) { data["FunctionResult"] = {{"BlunkError", 1}}; });
  game.Tap("Main/Build");
  game.Tap("HayBales/Buy");
  game.RunFor(2);
  // An overlay left in place would lock the player in the build screen, so both its absence and a
  // working Close button are checked.
  EXPECT_FALSE(game.TryFind("PNL_AreaBuild/BusyOverlay"));
  EXPECT_TRUE(game.CanTap("PNL_AreaBuild/Close"));
}

TEST(HubJourney, AnItemIsBuiltAndItsAreaCompletedEvenIfTheBalanceCannotBeFetched) {
  Game game;
  // Three items placed leave RedTractor and OldWindmill, so the first purchase tests building and
  // the second tests completion.
  game.host->PrepareNextAccount({.coins = 5000, .itemsPlaced = 3});
  game.StartInHub();
  game.AllowErrors("");
  // Here the whole answer is replaced, not just a field in it, so no balance can be read from it.
  game.host->EditAnswers("GetUserInventory", [](Engine::Json& data) { data = "garbled"; });
  game.Tap("Main/Build");
  game.Tap("RedTractor/Buy");
  game.RunFor(2);
  EXPECT_TRUE(game.TryFind("A_TumbleField(Clone)/RedTractor"));
  game.Tap("OldWindmill/Buy");
  game.WaitForText("Flimp!");
}

TEST(HubJourney, AReFetchWhileTheMapShowsAnEarlierAreaLeavesOnlyTheActiveOne) {
  Game game;
  // One completed area makes Camp Catastrophe the active one, and the trip below goes back to
  // Tumble Field.
  game.host->PrepareNextAccount({.areasCompleted = 1});
  game.StartInHub();
  game.Tap("Main/SmallMap");
  game.Tap("PNL_Map/A_TumbleField");
  game.Tap("Description/Travel");
  game.WaitUntilGone("PNL_Map");
  // A completed area is shown with all five of its items.
  for (const char* item : {"HayBales", "PumpkinPatch", "StrawScarecrow", "RedTractor", "OldWindmill"})
    EXPECT_TRUE(game.TryFind(std::string("A_TumbleField(Clone)/") + item)) << item;
  game.Await(Nimbrel::GameFramework::Service::Get<ServerService>()->ReFetchAllUserData());
  game.RunFor(0.5);
  // The fetch brings the view back to the active area. The count of one also catches a second copy
  // loaded beside the first.
  EXPECT_FALSE(game.TryFind("A_TumbleField(Clone)"));
  EXPECT_EQ(game.FindAll("A_CampCatastrophe(Clone)").size(), 1u);
}

TEST(HubJourney, AnEventThatHasEndedPaysItsTopThreeOnceWhenTheHubOpens) {
  Kivo4::Host::Title title = Testing::GameTitle();
  const auto event = RunOneEvent(title, 1);
  Game game({}, title);
  game.host->PrepareNextAccount({.name = "Alice#111"});
  game.StartInHub();
  game.host->WithPlayer([](const Kivo4::Host::Player& player) { Kivo4::Host::AddEventScore(player, 1'000'000); });
  // Read after the score is added and before the event ends, so the difference at the end is the
  // reward alone.
  const int gems = game.host->Gems();

  // The event had one hour left, so two hours on it has been over for an hour.
  game.Clock().Advance(2 * 3600);
  for (int launch = 0; launch < 2; ++launch) {
    game.Restart();
    game.StartInHub();
    game.RunFor(1);
  }
  // Two launches must pay once; a second payment would make this gems plus twice the amount.
  EXPECT_EQ(game.host->Gems(), gems + event->BackupReward.Amount);
  EXPECT_TRUE(game.host->Stored<UserCoreData>().LTETopThreeRewardClaimed);
}

TEST(HubJourney, AnEventsProgressIsZeroedOnceForANewEventAndKeptAtEveryStartAndOpeningAfter) {
  Kivo4::Host::Title title = Testing::GameTitle();
  const auto event = RunOneEvent(title, 100);
  Game game({}, title);
  game.host->PrepareNextAccount({});
  // Writes straight to the host's records, behind the running game's back, so the game meets the
  // values at its next start.
  const auto progress = [&](const std::string& name, int score, bool claimed) {
    game.host->WithPlayer([&](const Kivo4::Host::Player& player) {
      player.Edit<UserCoreData>([&](UserCoreData& core) {
        core.RecentLTEName = name;
        core.TotalLTEScore = score;
        core.LTEBaseRewardClaimed = claimed;
      });
    });
  };
  const auto startAndOpenTheEvent = [&] {
    game.Restart();
    game.StartInHub();
    game.Tap("Main/Events");
    game.WaitFor("PNL_Events");
    game.RunFor(1);
  };
  game.StartInHub();

  // The stored name differs from the running event's, so the score of 2800 and the claimed flag
  // belong to another event and must be reset.
  progress("LTE_LastWeeksEvent", 2800, true);
  startAndOpenTheEvent();
  UserCoreData core = game.host->Stored<UserCoreData>();
  EXPECT_EQ(core.RecentLTEName, event->EventNameLocId);
  EXPECT_EQ(core.TotalLTEScore, 0) << "The last event's score does not count for this one.";
  EXPECT_FALSE(core.LTEBaseRewardClaimed);

  // Now the name matches, so 1200 and the claim must survive. Two launches show that the reset
  // does not come back later.
  progress(event->EventNameLocId, 1200, true);
  for (int launch = 0; launch < 2; ++launch) {
    startAndOpenTheEvent();
    core = game.host->Stored<UserCoreData>();
    EXPECT_EQ(core.TotalLTEScore, 1200) << "launch " << launch;
    EXPECT_TRUE(core.LTEBaseRewardClaimed) << "launch " << launch;
  }
}

TEST(HubJourney, ARunningEventKeepsItsButtonWhenTheGameStartsAgainPartWayThroughTheLessons) {
  Kivo4::Host::Title title = Testing::GameTitle();
  RunOneEvent(title, 100);
  // The event's lesson is behind a player at these steps, and every button it showed stays for the rest.
  for (const int step : {13, 20, 30, 35, 99}) {
    // The title is copied in, not moved, because the next step needs it again.
    Game game({}, title);
    game.host->PrepareNextAccount({.tutorialStep = step});
    game.StartInHub();
    game.RunFor(1);
    EXPECT_TRUE(game.TryFind("PNL_HubWorld/Events")) << "at step " << step;
  }
}

TEST(HubJourney, PlayWithoutPlaylistsSaysSoAndStaysInTheHub) {
  Game game;
  game.host->PrepareNextAccount({});
  game.StartInHub();
  // Emptied after the start, so only the tap on Play meets a list without playlists.
  Kivo4ServerSettings::Settings()->Shared.MinigamesPlaylistSettings.clear();
  game.Tap("Main/Play");
  game.RunFor(1);
  EXPECT_EQ(game.TakeErrors(""), 0) << "The game's own log line says so; nothing fails.";
  EXPECT_TRUE(game.CanTap("Main/Play"));
}

TEST(HubJourney, TheMapTravelsBothWaysAndSurvivesBeingClosedInMidScroll) {
  Game game;
  game.host->PrepareNextAccount({.areasCompleted = 1});
  game.StartInHub();
  game.Tap("Main/SmallMap");
  game.RunFor(0.2);
  game.SaveScreenshot("map");
  game.Tap("PNL_Map/Right");
  // Goes back without waiting for the page to arrive, which closes the map while it is still
  // scrolling. The map must then open and turn as usual.
  game.Back();
  game.Tap("Main/SmallMap");
  game.Tap("PNL_Map/Right");
  game.WaitForText("Icecap Mountain");
  game.Tap("PNL_Map/A_Freezerville");
  // With one area completed the player has reached Camp Catastrophe; this area lies further on, so
  // it can be looked at but not travelled to.
  EXPECT_FALSE(game.CanTap("Description/Travel"));
  game.Back();
  game.Back();

  // The player stands in Camp Catastrophe, so the first trip goes back and the second goes
  // forward.
  for (const auto& [id, name] :
       {std::pair{"A_TumbleField", "Tumble Field"}, {"A_CampCatastrophe", "Camp Catastrophe"}}) {
    game.Tap("Main/SmallMap");
    game.Tap(std::string("PNL_Map/") + id);
    game.Tap("Description/Travel");
    game.WaitUntilGone("PNL_Map");
    EXPECT_EQ(game.TextOf("AreaName"), name);
  }
}

TEST(HubJourney, AllTwelveAreasAreBuiltToTheEnd) {
  Game game;
  game.host->PrepareNextAccount({.coins = 1'000'000});
  game.StartInHub();
  for (int area = 1; area <= 12; ++area) {
    SCOPED_TRACE(area);
    game.Tap("Main/Build");
    game.WaitFor("PNL_AreaBuild");
    // Buys whatever is on offer until the screen closes by itself after the area's last item, so
    // the number of items per area need not be known here.
    while (game.TryFind("PNL_AreaBuild")) {
      game.Tap("PNL_AreaBuild/Buy");
      game.RunFor(2.2);
    }
    game.WaitFor("Reward/Cage");
    game.Tap("BeanCard/Welcome");
    // The twelfth area has no successor, so no card offers to go onwards.
    if (area < 12)
      game.Tap("AreaCard/Onwards");
    game.WaitFor("Main/Play");
    if (area == 2)
      game.Tap("PNL_Popup_RateMe/Close");
  }
  EXPECT_TRUE(game.host->Owns("Blunkbell"));
  // With nothing left to build, the Build button is gone and the world map's button can be used.
  EXPECT_FALSE(game.TryFind("Main/Build"));
  EXPECT_TRUE(game.CanTap("Main/WorldMap"));
}

TEST(HubJourney, TheMapOpensWhereThePlayerIsAndASwipeTurnsThePage) {
  Game game;
  game.host->PrepareNextAccount({.areasCompleted = 3});
  game.StartInHub();
  game.Tap("Main/SmallMap");
  game.RunFor(1);
  EXPECT_EQ(game.TextOf("PNL_Map/Land"), "Icecap Mountain");
  // A drag to the left, from 450 to 350, brings in the next page.
  game.Drag({450, 700}, {350, 700});
  game.RunFor(1);
  EXPECT_EQ(game.TextOf("PNL_Map/Land"), "Sandy Dunes");
}

TEST(HubJourney, TheMapMarksThePlayerWithTheEquippedBeanAlsoAfterARestart) {
  Game game;
  game.host->PrepareNextAccount({.areasCompleted = 1, .equippedBean = "Swazzle"});
  for (int launch = 0; launch < 2; ++launch) {
    if (launch > 0)
      game.Restart();
    game.StartInHub();
    game.Tap("Main/SmallMap");
    game.RunFor(1);
    // Checked before the picture is read, since the lookup below needs the one marker to exist.
    ASSERT_EQ(game.FindAll("PNL_Map/Character").size(), 1u);
    EXPECT_EQ(game.Get<Engine::Image>("PNL_Map/Character")->ShownSprite()->Key(), "Swazzle") << "launch " << launch;
    game.Back();
    game.WaitUntilGone("PNL_Map");
  }
}
