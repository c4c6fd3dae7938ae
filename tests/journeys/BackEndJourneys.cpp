/*
 * Puts the game's link to its host under strain: logins that run out, a host that goes away, and a
 * purchase that is refused. The tests steer the host through its reachable switch and its
 * intercept hook, which sees each request by name and may answer in the host's place. They then
 * check that play goes on, that nothing is booked twice or lost, and that both the client's and
 * the host's view of the player are right.
 */
#include "app/GameLaunch.h"
#include "backend/ServerService.h"
#include "backend/platform/FirebaseMessagingService.h"
#include "framework/services/Service.h"
#include "player/SocialService.h"
#include "sdk/playfab/PlayFabApi.h"
#include "support/Game.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Kivo4;
using Nimbrel::GameFramework::Service;
using Testing::Game;

namespace {

// Leaves the build panel open and does not wait for the purchase, so the caller has to wait for
// its effect and close the panel.
void BuyHayBales(Game& game) {
  game.Tap("Main/Build");
  game.Tap("HayBales/Buy");
}

void PlayAndQuit(Game& game) {
  game.Tap("Main/Play");
  game.Tap("PNL_Minigame/Pause");
  game.Tap("PauseMenu/Quit");
  game.WaitFor("Main/Play");
}

// Logins last one minute here, and each action is done after the last one has run out. Afterwards
// a restart must find the same player, name, coins and progress.
TEST(BackEndJourney, PlayOutlastsManyLoginsAndARestartAndTheLogHoldsNoCredential) {
  Game game({}, Testing::GameTitle(), {.tokenLife = TimeSpan::FromMinutes(1)});
  game.host->PrepareNextAccount({.coins = 150, .items = {"AdRemoval"}});
  std::set<std::string> secrets;
  // Only listens: it gathers the credentials each request carries and returns nothing, which lets
  // the host answer as usual. The set keeps each value once.
  game.host->intercept = [&](const std::string&, const HttpRequest& request) {
    for (const char* header : {"X-Authorization", "X-EntityToken"})
      if (const auto credential = request.headers.Find(header))
        secrets.emplace(*credential);
    return std::nullopt;
  };
  // Half a second of play gives calls under way time to finish, then the clock jumps 61 seconds,
  // one more than a login lasts.
  const auto letLoginExpire = [&] {
    game.RunFor(0.5);
    game.Clock().Advance(61);
  };
  game.StartInHub();
  const std::string player = game.host->PlayerId();

  letLoginExpire();
  EXPECT_TRUE(game.Await(ServerService::User()->UpdatePlayfabUserDisplayName("Runner")));
  letLoginExpire();
  EXPECT_EQ(game.Await(Service::Get<SocialService>()->SearchForUser("Runner")), player);
  letLoginExpire();
  game.Tap("Main/Leaderboards");
  game.RunFor(1);
  game.Tap("PNL_Leaderboards/Close");
  letLoginExpire();
  BuyHayBales(game);
  game.WaitFor("PumpkinPatch/Buy");
  game.Tap("PNL_AreaBuild/Close");
  letLoginExpire();
  PlayAndQuit(game);
  letLoginExpire();

  // There are two kinds of credential, so five or more different values mean that at least one
  // kind was renewed twice. Without renewals the test would not have tried what it is meant to
  // try.
  EXPECT_GT(secrets.size(), 4u);
  secrets.insert({Sdk::PlayFab::DeviceUniqueIdentifier(), *Service::Get<FirebaseMessagingService>()->DeviceToken()});
  for (const std::string& secret : secrets)
    EXPECT_EQ(game.CountLogged(secret), 0);

  // Taken before the restart, when only the client's copy is at hand, and compared with the
  // counter afterwards, which has to come from the host.
  const int coins = ServerService::User()->Currency().Coins();
  EXPECT_LT(coins, 150);
  game.Restart();
  game.StartInHub();
  game.RunFor(1);
  EXPECT_EQ(game.host->PlayerId(), player);
  EXPECT_EQ(ServerService::User()->DisplayName(), "Runner");
  EXPECT_EQ(game.TextOf("CoinCounter"), std::to_string(coins));
  EXPECT_EQ(game.TextOf("Percent"), "20 % ");
  EXPECT_EQ(std::ranges::count(game.host->calls, "NewUserSetup"), 0);
}

TEST(BackEndJourney, WhatWaitedBehindTheRetryPopupGoesOnEvenIfTheLoginExpiredMeanwhile) {
  Game game;
  game.host->PrepareNextAccount({.coins = 150});
  game.StartInHub();
  game.RunFor(1);
  game.AllowErrors("The host is down");
  game.host->reachable = false;
  BuyHayBales(game);
  game.WaitUntil([&] { return game.CanTap("PNL_ErrorRetry/Retry"); }, "the retry popup");
  EXPECT_TRUE(game.Sees("No connection"));
  // Both calls are started while the host is away and kept as tasks. Awaiting them here could not
  // end, since they go on only after Retry.
  const auto save = ServerService::User()->SaveSecondaryDataAsync("test");
  const auto grant = ServerService::User()->GrantCurrencyAsync("CN", 5);

  // 25 hours pass while the popup is open, so the retried calls meet a login that has run out.
  game.Clock().Advance(TimeSpan(25, 0, 0).TotalSeconds());
  game.AllowErrors("Long wait for main thread lock");
  game.host->reachable = true;
  game.Tap("PNL_ErrorRetry/Retry");
  game.Await(WhenAll(save, grant));
  // 150 + 5 = 155: the grant was booked once, and the purchase that was cut off took nothing.
  // Buying again then costs 100 and leaves 55.
  EXPECT_EQ(game.host->Coins(), 155);
  game.Tap("HayBales/Buy");
  game.WaitFor("PumpkinPatch/Buy");
  EXPECT_EQ(game.host->Coins(), 55);
}

TEST(BackEndJourney, AFirstStartGoesOnAfterRetryWhereverItLosesTheHost) {
  for (const std::string cutAt : {"GetCatalogItems", "SetObjects", "NewUserSetup", "GetDailyQuests",
                                  "AndroidDevicePushNotificationRegistration"}) {
    SCOPED_TRACE(cutAt);
    Game game;
    game.AllowErrors("The host is down");
    // From the named call on, each request fails, not just that one, because down stays set once
    // it is true. The host comes back when the hook is removed.
    game.host->intercept = [&, down = false](const std::string& name, const HttpRequest&) mutable {
      down |= name == cutAt;
      return down ? std::optional(HttpResponse{.connectionError = "The host is down"}) : std::nullopt;
    };
    StartGame();
    game.WaitFor("PNL_ErrorRetry");
    game.host->intercept = nullptr;
    // A server function has a popup of its own, before the one that repeats the step.
    for (int popups = 0; popups < 2 && game.TryFind("PNL_ErrorRetry"); ++popups) {
      game.Tap("PNL_ErrorRetry/Retry");
      game.RunFor(1);
    }
    game.WaitFor("PNL_MainMenu", 5);
    // Wherever the start was cut off, the new player must end up complete: the first bean, the
    // starting coins once and not twice, and four quests.
    EXPECT_TRUE(ServerService::User()->OwnsItem("Tibbly"));
    EXPECT_EQ(ServerService::User()->Currency().Coins(), Testing::GameTitle().economy.startingCoins);
    EXPECT_EQ(ServerService::User()->DailyQuestData()->DailyQuests.size(), 4u);
  }
}

TEST(BackEndJourney, ARefusedPurchaseIsShownOverTheStoreAndTheNextOneWorks) {
  Game game;
  game.host->PrepareNextAccount({.gems = 0});
  game.StartInHub();
  game.Tap("Main/Store");
  game.host->Refuse("ValidateGooglePlayPurchase", "InvalidReceipt", 1021, "Forged");
  game.Tap("Cloned-kivo4_gem_pack_small/Buy");
  game.Tap("SimulatedPurchase/Accept");
  game.WaitFor("PNL_Popup_Error", 3);
  EXPECT_TRUE(game.TryFind("PNL_Store"));
  game.Tap("PNL_Popup_Error/OK");
  game.RunFor(0.5);
  EXPECT_GT(game.TakeErrors("The purchase was not accepted"), 0);
  EXPECT_EQ(game.host->Gems(), 0);

  // The refusal is lifted by clearing the hook, so the second purchase reaches the host's own
  // check and brings its 50 gems.
  game.host->intercept = nullptr;
  game.Tap("Cloned-kivo4_gem_pack_small/Buy");
  game.Tap("SimulatedPurchase/Accept");
  game.WaitUntil([&] { return game.TextOf("PNL_Store/GemCounter") == "50"; }, "the gems");
}

} // namespace
