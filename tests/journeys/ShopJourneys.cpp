#include "support/Game.h"

#include <gtest/gtest.h>

using Testing::Game;

TEST(ShopJourney, EveryButtonOfTheHubOpensItsScreenAndItsCrossClosesIt) {
  Game game;
  game.StartInHub();
  for (const auto& [button, screen] : {std::pair{"Store", "PNL_Store"},
                                       {"Offers", "PNL_NoAdsAndOffers"},
                                       {"Settings", "PNL_Settings"},
                                       {"Beans", "PNL_Collectibles"},
                                       {"Quests", "PNL_DailyQuests"},
                                       {"Friends", "PNL_Social"},
                                       {"Leaderboards", "PNL_Leaderboards"},
                                       {"Events", "PNL_Events"}}) {
    game.Tap(std::string("Main/") + button);
    game.WaitFor(screen);
    game.RunFor(0.6);
    game.SaveScreenshot(screen);
    game.Tap(screen + std::string("/Close"));
    game.WaitUntilGone(screen);
  }
  EXPECT_FALSE(game.TryFind("Main/Debug"));
}

TEST(ShopJourney, TheLanguageChangesAtOnceAndIsRemembered) {
  Game game;
  game.StartInHub();
  game.Tap("Main/Settings");
  game.Tap("PNL_Settings/Music");
  EXPECT_TRUE(game.TryFind("MusicSwitch/Off"));
  game.Tap("PNL_Settings/Language");
  game.TapText("German");
  game.WaitForText("Sprache");

  game.Restart();
  game.StartInHub();
  EXPECT_EQ(game.TextOf("Main/Play"), "Spielen!");
  game.Tap("Main/Settings");
  game.WaitFor("MusicSwitch/Off");
}

TEST(ShopJourney, TooFewCoinsOfferMoreAndBuildNothing) {
  Game game;
  game.host->PrepareNextAccount({.coins = 0});
  game.StartInHub();
  game.Tap("Main/Build");
  game.Tap("PNL_AreaBuild/Buy");
  game.WaitFor("PNL_NoCurrency/Coins");
  game.RunFor(0.4);
  game.SaveScreenshot("PNL_NoCurrency");
  game.Tap("PNL_NoCurrency/Close");
  game.Tap("PNL_AreaBuild/Close");
  EXPECT_EQ(game.TextOf("Build/Percent"), "0 % ");
  game.Tap("Main/Store");
  game.WaitFor("PNL_Store");
}

TEST(ShopJourney, ADeveloperOpensEveryTabAndAnEmptyChoiceStartsNothing) {
  Game game({}, Testing::GameTitle(), {.allowDevelopers = true});
  game.host->PrepareNextAccount({.developer = true});
  game.StartInHub();
  game.Tap("Main/Debug");
  for (const std::string tab : {"General", "MGSimulator", "Monetisation", "Server", "Firebase", "Logs", "Minigame"}) {
    game.Tap("Tabs/" + tab + "Button");
    game.WaitFor("PNL_Debug/" + tab + "Tab");
  }
  game.SaveScreenshot("PNL_Debug");
  game.Tap("MinigameTab/PlayMinigames");
  game.WaitUntilGone("PNL_Debug");
  EXPECT_TRUE(game.CanTap("Main/Play"));
}
