/*
 * Plays whole starts of the game, from launch to the title or hub, including starts that go wrong
 * and starts that follow a restart. A test builds a Game, sets up its host, device options or data
 * files where the case needs them, then starts it and waits for named objects on screen.
 * StartAtTitle and StartInHub serve where nothing stands in the way, and bare StartGame where a
 * popup must be answered first. After game.Restart() the game has to be started again, and the
 * tests then check what the host and the data folder have kept.
 */
#include "app/GameLaunch.h"
#include "backend/ServerService.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Files.h"
#include "support/Game.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Kivo4;
using Testing::Game;

namespace {

// The options are captured by value because the returned function runs after this parameter is
// gone. They replace the settings' whole PlatformOptions, so a field the caller leaves out takes
// its default.
Testing::DriverOptions OnDevice(PlatformOptions device) {
  return {.configure = [device](ApplicationSettings& settings) { settings.Options<PlatformOptions>() = device; }};
}

TEST(StartJourney, WithoutTheBackEndRetryWaitsOverTheLoadingScreen) {
  Game game;
  game.host->reachable = false;
  game.AllowErrors("The host is down");
  StartGame();
  game.WaitUntil([&] { return game.CanTap("PNL_ErrorRetry/Retry"); }, "the retry popup");
  EXPECT_TRUE(game.TryFind("PNL_Loading"));

  game.host->reachable = true;
  game.Tap("PNL_ErrorRetry/Retry");
  game.WaitUntil([&] { return game.CanTap("PNL_MainMenu/Start"); }, "the title");
}

TEST(StartJourney, AnUnservedVersionAsksForAnUpdateAndThenQuits) {
  Host::Title title = Testing::GameTitle();
  // With a single version left, no other entry can admit the app once this one's range excludes
  // it.
  title.versions.resize(1);
  title.versions.front().AppVersionRange = "98.0.0-99.0.0";
  Game game({}, title);
  game.AllowErrors("Version");
  StartGame();
  game.WaitUntil([&] { return game.CanTap("PNL_Popup_UpdateRequired/Close"); }, "the update popup");
  EXPECT_FALSE(App().QuitRequested());
  game.Tap("PNL_Popup_UpdateRequired/Close");
  game.WaitUntil([] { return App().QuitRequested(); }, "the quit", 2);
}

TEST(StartJourney, DamagedSecretsKeepTheAccountThroughTheirCopyAndTheLossOfBothIsToldFirst) {
  Game game;
  game.StartAtTitle();
  const std::string account = game.host->PlayerId();
  // Only the main file is emptied here. Its copy stays whole, so the same account must come back.
  Files::Write(game.DataFolder() / "secrets.bin", "");
  game.Restart();
  game.StartAtTitle();
  EXPECT_EQ(game.host->PlayerId(), account);

  // Now the main file is garbage and the copy has lost its key, so neither can be read.
  Files::Write(game.DataFolder() / "secrets.bin", std::string(64, 'x'));
  Files::Delete(game.DataFolder() / "secrets.copy.key");
  game.Restart();
  StartGame();
  game.WaitUntil([&] { return game.CanTap("PNL_Popup_Error/OK"); }, "the warning");
  game.SaveScreenshot("secrets-lost");
  EXPECT_TRUE(game.Sees("saved sign-in is damaged"));
  EXPECT_EQ(game.host->PlayerId(), account) << "No new account before the player has been told.";
  game.Tap("PNL_Popup_Error/OK");
  game.WaitUntil([&] { return game.CanTap("PNL_MainMenu/Start"); }, "the title");
  EXPECT_NE(game.host->PlayerId(), account);
  for (const char* kept : {"secrets.bin.damaged", "secrets.copy.bin.damaged"})
    EXPECT_TRUE(Files::Exists(game.DataFolder() / kept)) << kept;

  game.Restart();
  game.StartAtTitle();
  EXPECT_FALSE(game.TryFind("PNL_Popup_Error")) << "Told once.";
}

TEST(StartJourney, AFrenchDeviceStartsInFrench) {
  Game game(OnDevice({.language = "fr"}));
  game.StartAtTitle();
  EXPECT_EQ(game.TextOf("PNL_MainMenu/Start"), "Commencer");
}

TEST(StartJourney, TheMusicFollowsTheTitleTheAreaAndTheSession) {
  Game game;
  game.host->PrepareNextAccount({.areasCompleted = 1});
  // Waits for the old track to stop as well as for the new one to play, so a moment when both
  // sound does not pass.
  const auto hears = [&](std::string now, std::string before) {
    game.WaitUntil([&] { return Audio::IsPlaying(now) && !Audio::IsPlaying(before); }, now, 5);
  };
  game.StartAtTitle();
  hears("Music_Splash", "Music_A_CampCatastrophe");
  game.Tap("PNL_MainMenu/Start");
  hears("Music_A_CampCatastrophe", "Music_Splash");
  game.Tap("Main/Play");
  hears("Music_Minigame", "Music_A_CampCatastrophe");
}

TEST(StartJourney, ABoughtItemIsStillThereAndHasFreedItsDependants) {
  Game game;
  game.host->PrepareNextAccount({.coins = 150});
  game.StartInHub();
  game.Tap("Main/Build");
  EXPECT_FALSE(game.TryFind("PumpkinPatch/Buy"));
  game.Tap("HayBales/Buy");
  game.WaitFor("PumpkinPatch/Buy");

  game.Restart();
  game.StartInHub();
  game.RunFor(1);
  EXPECT_EQ(game.TextOf("CoinCounter"), "50");
  // One item of five is placed, 1 / 5 = 20 %, and the 150 coins less 100 for the hay bales leave
  // 50. The trailing space belongs to the label's text.
  EXPECT_EQ(game.TextOf("Percent"), "20 % ");
}

TEST(StartJourney, QuittingRightAfterTheLastItemStillLeadsToTheNextAreaAndItsBean) {
  Game game;
  game.host->PrepareNextAccount({.coins = 5000, .itemsPlaced = 4});
  game.StartInHub();
  game.Tap("Main/Build");
  game.Tap("OldWindmill/Buy");
  // The restart must come after the host has taken the coins, or the purchase itself could be
  // lost.
  game.WaitUntil([&] { return game.host->Coins() < 5000; }, "the purchase");

  game.Restart();
  game.StartInHub();
  game.WaitUntil([&] { return game.Sees("Camp Catastrophe") || game.TryFind("BeanCard"); }, "the next area");
  game.RunFor(1);
  EXPECT_EQ(ServerService::User()->WorldPlayerData()->EnvironmentsProgress.front()->AreasProgress.size(), 2u);
  EXPECT_TRUE(game.host->Owns("Flimp"));
}

TEST(StartJourney, TheTitleReportsNoNextItemWhenTheSavedAreaHoldsAsManyItemsAsItsTemplate) {
  Game game;
  game.host->PrepareNextAccount({.itemsPlaced = 4});
  // This first start creates the prepared account, which the edit below needs.
  game.StartAtTitle();
  // An item of an older version of the area counts as placed, so the area is full though the host waits for one more.
  game.host->WithPlayer([](const Host::Player& player) {
    player.Edit<WorldPlayerData>([](auto& world) {
      world.EnvironmentsProgress.at(0)->AreasProgress.at(0)->PlacedAreaItemIds.push_back("Gone");
    });
  });
  game.Restart();
  game.StartInHub();
  game.RunFor(1);
  EXPECT_THAT(Files::Read(game.DataFolder() / "analytics/engine.jsonl"),
              testing::HasSubstr(R"("currentDecoration":"None")"));
}

} // namespace
