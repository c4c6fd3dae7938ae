/*
 * Plays through the game's simulated adverts by tapping named buttons, then checks the screen, the
 * balances on the test host and the answers of AdsService. Each test builds its own Game, and an
 * account has to be prepared on the host before the game starts, since starting logs that account
 * in. Rewarded adverts from different buttons share one waiting time of a minute, so a test that
 * watches several in a row must let 61 seconds pass between them. The game's clock moves only when
 * a test runs it, so countdown texts can be checked within a narrow range.
 */
#include "backend/ServerService.h"
#include "backend/models/UserSecondaryData.h"
#include "core/audio/AudioService.h"
#include "engine/audio/Audio.h"
#include "framework/services/Service.h"
#include "monetisation/ads/AdsService.h"
#include "monetisation/store/StoreService.h"
#include "sdk/mediation/Mediation.h"
#include "sdk/purchasing/StoreController.h"
#include "support/Game.h"

#include <gmock/gmock.h>

using namespace Kivo4;
using Nimbrel::GameFramework::Service;
using Testing::Game;

// The same button is tried twice from a balance of 0: a declined advert must leave it at 0, and a
// watched one must bring exactly 100. The music volume is set to 0.25 beforehand so that muting
// for the advert can be told from a lasting change to the player's setting.
TEST(AdvertJourney, FreeCoinsComeOnlyForAnAdvertWatchedToItsEndAndTheVolumesSurvive) {
  Game game;
  game.host->PrepareNextAccount({.coins = 0});
  game.StartInHub();
  Service::Get<AudioService>()->SetMusicVolume(0.25f);

  game.Tap("Main/FreeCoins");
  game.RunFor(2);
  game.SaveScreenshot("advert");
  EXPECT_EQ(Engine::Audio::CategoryVolume("Music"), 0) << "The advert plays with the sound off.";
  // Two seconds into the advert the reward cannot be accepted yet, only declined. That is why the
  // later steps wait for Accept before they tap it.
  EXPECT_FALSE(game.TryFind("SimulatedRewardedAdvert/Accept"));
  game.Tap("SimulatedRewardedAdvert/Decline");
  game.RunFor(1);
  EXPECT_EQ(game.host->Coins(), 0);

  // A declined advert does not start the minute of waiting, so the button works again a second
  // later.
  game.Tap("Main/FreeCoins");
  // A second request must not rob the show that is running.
  EXPECT_FALSE(game.Await(Service::Get<AdsService>()->ShowRewardAd(AdPlacement::HubWorld)));
  game.WaitFor("SimulatedRewardedAdvert/Accept");
  game.Tap("SimulatedRewardedAdvert/Accept");
  game.Tap("PNL_Popup_PurchaseSuccessful/Claim");
  EXPECT_EQ(game.TextOf("Main/CoinCounter"), "100");
  // The volume was 0 in the engine while the advert played. Reading 0 here would mean that the
  // muting had overwritten the player's own setting.
  EXPECT_EQ(Service::Get<AudioService>()->MusicVolume(), 0.25f);
}

// Two different sources of coins are tried in turn, the offer for a purchase and the hub's button,
// and each must block the hub's button for a minute.
TEST(AdvertJourney, ARewardedAdvertIsOfferedAgainAMinuteAfterTheLastOneThatPaid) {
  Game game;
  game.host->PrepareNextAccount({.coins = 0});
  game.StartInHub();
  const auto ads = Service::Get<AdsService>();
  const auto offered = [&] { return ads->RewardAdAvailable(AdPlacement::HubWorld); };
  const auto spacedAfter = [&](const char* advert) {
    // Ready and available are different answers. Waiting until the next advert is ready first
    // makes sure that the refusals below come from the waiting time and not from an advert that is
    // still loading.
    game.WaitUntil([&] { return ads->RewardAdReady(AdPlacement::HubWorld); }, "the next advert");
    // One waiting time covers the three placements: an advert watched for one of them closes the
    // other two as well.
    for (const AdPlacement placement : {AdPlacement::HubWorld, AdPlacement::NeedCoinsReward, AdPlacement::BeanReward})
      EXPECT_FALSE(ads->RewardAdAvailable(placement)) << advert << ", " << Engine::EnumName(placement);
    EXPECT_FALSE(game.CanTap("Main/FreeCoins")) << advert;
    // The 30 seconds here and the 31 below make 61, so the button is checked once well inside the
    // minute and once just past it.
    game.RunFor(30);
    EXPECT_FALSE(game.CanTap("Main/FreeCoins")) << advert << ": under a minute since it.";
    game.RunFor(31);
    EXPECT_TRUE(offered()) << advert;
    EXPECT_TRUE(game.CanTap("Main/FreeCoins")) << advert;
  };

  // With 0 coins the purchase cannot be paid, which opens the panel that offers coins for an
  // advert.
  game.Tap("Main/Build");
  game.Tap("PNL_AreaBuild/Buy");
  game.Tap("PNL_NoCurrency/WatchAdvert");
  game.Tap("SimulatedRewardedAdvert/Accept");
  game.WaitUntil([&] { return game.host->Coins() > 0; }, "the coins for the purchase");
  // The build panel lies over the hub and has to go before the hub's button can be tapped again in
  // the checks that follow.
  game.Tap("PNL_AreaBuild/Close");
  spacedAfter("coins for a purchase");

  game.Tap("Main/FreeCoins");
  game.WaitFor("SimulatedRewardedAdvert/Accept");
  game.Tap("SimulatedRewardedAdvert/Accept");
  game.Tap("PNL_Popup_PurchaseSuccessful/Claim");
  spacedAfter("free coins");
}

// The same popup serves both rewards, with a heading and a currency name that depend on where the
// advert was started. German is set before the game is built, so the texts are in that language
// from the start.
TEST(AdvertJourney, TheRewardsOfAdvertsAreShownInThePlayersLanguage) {
  Game game({.configure = [](Engine::ApplicationSettings& settings) {
    settings.Options<Engine::PlatformOptions>().language = "de";
  }});
  game.host->PrepareNextAccount({});
  game.StartInHub();
  // Watches the advert behind the button to its end and reads the popup of what it gave.
  const auto watch = [&game](std::string_view button, std::string_view heading, std::string_view currency) {
    game.Tap(button);
    game.WaitFor("SimulatedRewardedAdvert/Accept");
    game.Tap("SimulatedRewardedAdvert/Accept");
    game.WaitFor("PNL_Popup_PurchaseSuccessful/Claim");
    EXPECT_EQ(game.TextOf("PNL_Popup_PurchaseSuccessful/Heading"), heading);
    EXPECT_EQ(game.TextOf("PNL_Popup_PurchaseSuccessful/Cloned-Null/Kind"), currency);
    game.Tap("PNL_Popup_PurchaseSuccessful/Claim");
  };
  watch("Main/FreeCoins", "Danke fürs Zuschauen!", "Münzen");
  // Rewarded adverts come a minute apart.
  game.RunFor(61);
  game.Tap("Main/Store");
  watch("DailyGiftCard/Claim", "Tagesgeschenk erhalten", "Juwelen");
}

/// A game in that language whose player has neither coins nor gems.
static std::unique_ptr<Game> PoorPlayerSpeaking(std::string language) {
  // The callback holds its own copy of the language, so it stays valid if it runs after this
  // function has returned.
  auto game =
      std::make_unique<Game>(Testing::DriverOptions{.configure = [language](Engine::ApplicationSettings& settings) {
        settings.Options<Engine::PlatformOptions>().language = language;
      }});
  game->host->PrepareNextAccount({.coins = 0, .gems = 0});
  game->StartInHub();
  return game;
}

// Accepts the advert, claims its reward and returns only when the popup has gone, so that the
// caller's next tap reaches the screen beneath. The button must be open to taps when this is
// called, which means that the minute since the last paid advert has to be over.
static void WatchToTheEnd(Game& game, std::string_view button) {
  game.Tap(button);
  game.Tap(game.WaitFor("SimulatedRewardedAdvert/Accept"));
  game.Tap(game.WaitFor("PNL_Popup_PurchaseSuccessful/Claim"));
  game.WaitUntilGone("PNL_Popup_PurchaseSuccessful");
}

// Runs once per language, because the card swaps its label for a countdown and the screenshots
// show both versions.
TEST(AdvertJourney, TheDailyGiftShowsTheMinuteBetweenAdvertsAndIsFreeAgainAfterIt) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    const auto game = PoorPlayerSpeaking(language);
    game->Tap("Main/Store");
    WatchToTheEnd(*game, "DailyGiftCard/Claim");
    game->WaitForText("1/3");
    game->RunFor(1);
    game->SaveScreenshot(fmt::format("daily-gift-wait-{}", language));
    EXPECT_FALSE(game->CanTap("DailyGiftCard/Claim")) << "A second tap would do nothing.";
    // The pattern takes 0:50 to 0:59. That leaves up to ten seconds for the popup and the pause
    // since the advert paid, and still proves that the countdown began at about a minute.
    EXPECT_THAT(game->TextOf("DailyGiftCard/AdvertWait"), testing::MatchesRegex("0:5[0-9]"));
    EXPECT_FALSE(game->TryFind("DailyGiftCard/Claim/Label"));

    // With the second above, at least 61 seconds have passed since the advert paid, so the
    // countdown must give way to the button.
    game->RunFor(60);
    EXPECT_FALSE(game->TryFind("DailyGiftCard/AdvertWait"));
    WatchToTheEnd(*game, "DailyGiftCard/Claim");
    game->WaitForText("2/3");
    // Two gifts of 5 gems each on an account that began with 0.
    EXPECT_EQ(game->host->Gems(), 10);
  }
}

// The hub's button follows the same minute as the gift card, but shows its countdown where the
// amount of the reward stood.
TEST(AdvertJourney, TheHubsFreeCoinsShowTheMinuteBetweenAdvertsAndAreOfferedAgainAfterIt) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    const auto game = PoorPlayerSpeaking(language);
    WatchToTheEnd(*game, "Main/FreeCoins");
    game->RunFor(1);
    game->SaveScreenshot(fmt::format("hub-advert-wait-{}", language));
    EXPECT_FALSE(game->CanTap("Main/FreeCoins")) << "A tap would do nothing.";
    EXPECT_THAT(game->TextOf("FreeCoins/AdvertWait/Time"), testing::MatchesRegex("0:5[0-9]"));
    // The reward must be hidden while the time is shown. It comes back with its amount of 100 once
    // the minute is over.
    EXPECT_FALSE(game->TryFind("FreeCoins/Reward"));

    game->RunFor(60);
    EXPECT_EQ(game->TextOf("FreeCoins/Reward/FreeAmount"), "100");
    WatchToTheEnd(*game, "Main/FreeCoins");
    // Both adverts paid 100, and the account began with 0. The balance is waited for because the
    // host may book the coins a little after the popup has closed.
    game->WaitUntil([&] { return game->host->Coins() == 200; }, "the second free coins");
  }
}

// The caller must get an answer even when the display fails. A request that never finished would
// leave whoever awaits it hanging.
TEST(AdvertJourney, AnAdvertThatCannotBeShownAnswersNo) {
  Game game({.configure = [](auto& settings) {
    // The parameter's type is deduced, so the word template is needed here; without it the angle
    // bracket would be read as a comparison.
    settings.template Options<Sdk::Mediation::MediationOptions>().displaysFail = true;
  }});
  game.StartAtTitle();
  EXPECT_FALSE(game.Await(Service::Get<AdsService>()->ShowRewardAd(AdPlacement::HubWorld)));
  // A single request is expected to log this message twice, so a change in how the failure is
  // reported shows up here.
  EXPECT_EQ(game.TakeErrors("could not be shown"), 2);
}

// Checks what holds an interstitial back one cause at a time: an unfinished tutorial, an owned ad
// removal, one that is already running, the time since the last one, and at last the purchase of
// ad removal in the middle of a game.
TEST(AdvertJourney, InterstitialsWaitForTheTutorialAndTheCoolDownAndEndWithAdRemoval) {
  const auto available = [] { return Service::Get<AdsService>()->InterstitialAdAvailable(AdPlacement::Interstitial); };
  // Each account differs from the default one in a single point. The default account further down
  // is offered an interstitial, so that one point must be the cause of the refusal.
  for (const Testing::AccountSetup& spared : {Testing::AccountSetup{.tutorialStep = 3}, {.items = {"AdRemoval"}}}) {
    Game game;
    game.host->PrepareNextAccount(spared);
    game.StartAtTitle();
    EXPECT_FALSE(available());
  }

  Game game;
  game.host->PrepareNextAccount({});
  game.StartInHub();
  ASSERT_TRUE(available());
  // The result is kept and not awaited, so this interstitial is still on the screen when the
  // second request comes.
  const auto shown = Service::Get<AdsService>()->ShowInterstitialAd(AdPlacement::Interstitial);
  EXPECT_FALSE(game.Await(Service::Get<AdsService>()->ShowInterstitialAd(AdPlacement::Interstitial)));
  EXPECT_TRUE(Service::Get<AdsService>()->InterstitialCooldownExpired()) << "A second request must change nothing.";
  // Declining still counts as shown: the first request answers yes and the cool-down starts. A
  // rewarded advert that is declined starts no waiting time.
  game.Tap("SimulatedInterstitial/Decline");
  EXPECT_TRUE(game.Await(shown));
  // The cool-down must end between the two checks: still closed after 110 seconds, open again
  // after 110 + 12 = 122.
  game.RunFor(110);
  EXPECT_FALSE(available());
  game.RunFor(12);
  EXPECT_TRUE(available());

  // With the outcome set beforehand, the purchase finishes without a tap on the simulated purchase
  // window.
  Engine::App().Settings().Options<Sdk::Purchasing::PurchasingOptions>().outcome =
      Sdk::Purchasing::PurchasingOptions::Outcome::Buy;
  const auto noAds = ServerService::GetCatalogItem("kivo4_no_ads_consumable_final");
  EXPECT_TRUE(game.Await(Service::Get<StoreService>()->PurchaseItem(noAds)));
  // An interstitial was available just before the purchase, so only the purchase can explain the
  // refusal.
  EXPECT_FALSE(available()) << "Ad removal ends the interstitials as soon as it is bought.";
}

// Claims the three gifts of a day, then restarts to see that the count was stored with the account
// and not just kept in memory.
TEST(AdvertJourney, TheDailyGiftCountsUpToItsLimit) {
  Game game;
  game.host->PrepareNextAccount({.gems = 0});
  game.StartInHub();
  game.Tap("Main/Store");
  for (int gift = 1; gift <= 3; ++gift) {
    game.Tap("DailyGiftCard/Claim");
    game.WaitFor("SimulatedRewardedAdvert/Accept");
    game.Tap("SimulatedRewardedAdvert/Accept");
    game.Tap("PNL_Popup_PurchaseSuccessful/Claim");
    game.WaitForText(fmt::format("{}/3", gift));
    game.RunFor(61); // Rewarded adverts are a minute apart.
  }
  game.RunFor(1);
  // The loop ended with another 61 seconds, so the minute between adverts is over and only the
  // daily limit can close the button. Three gifts of 5 gems make the 15 below.
  EXPECT_FALSE(game.CanTap("DailyGiftCard/Claim"));
  EXPECT_EQ(game.host->Gems(), 15);

  game.Restart();
  game.StartInHub();
  game.Tap("Main/Store");
  game.WaitForText("3/3");
  // Read from the host and not from the running game. A later save that sent an older copy of the
  // data would have wiped the claim time and the amount.
  const Reward claimed = game.host->Stored<UserSecondaryData>().LastClaimedStoreDailyGift;
  EXPECT_GT(claimed.ClaimTime.Ticks(), 0) << "The save after the claim must keep what the claim wrote.";
  EXPECT_EQ(claimed.Amount, 5);
}

// Counts from 0/5 to 5/5. The bean must not be owned while the count is 0 to 4, and the fifth
// advert alone has to bring it without a further tap.
TEST(AdvertJourney, FiveAdvertsUnlockTheirBean) {
  Game game;
  game.host->PrepareNextAccount({});
  game.StartInHub();
  game.Tap("Main/Beans");
  game.Tap("PNL_Collectibles/Grimbo");
  game.Tap("PNL_Collectibles/ByAdverts");
  game.Tap("SimulatedRewardedAdvert/Decline");
  game.RunFor(1);
  EXPECT_EQ(game.host->Stored<UserSecondaryData>().GrimboAdsWatched, 0) << "A declined advert counts for nothing.";
  // The count is read before each advert, so the text 0/5 also shows that the declined one added
  // nothing. The first round needs no pause because declining starts no minute.
  for (int watched = 0; watched < 5; ++watched) {
    game.WaitForText(fmt::format("{}/5", watched));
    EXPECT_FALSE(game.host->Owns("Grimbo"));
    if (watched > 0)
      game.RunFor(61); // Rewarded adverts are a minute apart.
    game.Tap("PNL_Collectibles/ByAdverts");
    game.WaitFor("SimulatedRewardedAdvert/Accept");
    game.Tap("SimulatedRewardedAdvert/Accept");
  }
  game.WaitUntil([&] { return game.host->Owns("Grimbo"); });
}

// While the countdown runs, the button shows the time and the progress together, so the player
// does not lose sight of how many adverts are left.
TEST(AdvertJourney, ABeanByAdvertsShowsTheMinuteBetweenAdvertsAndKeepsItsCountInSight) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    const auto game = PoorPlayerSpeaking(language);
    game->Tap("Main/Beans");
    game->Tap("PNL_Collectibles/Grimbo");
    game->Tap("PNL_Collectibles/ByAdverts");
    // These tests claim no popup after an advert for a bean, so WatchToTheEnd does not fit here;
    // the new count is the sign that the advert was credited.
    game->Tap(game->WaitFor("SimulatedRewardedAdvert/Accept"));
    game->WaitForText("1/5");
    game->RunFor(1);
    game->SaveScreenshot(fmt::format("bean-advert-wait-{}", language));
    EXPECT_FALSE(game->CanTap("PNL_Collectibles/ByAdverts")) << "A tap would do nothing.";
    EXPECT_THAT(game->TextOf("ByAdverts/AdvertWait"), testing::MatchesRegex("0:5[0-9]"));
    EXPECT_EQ(game->TextOf("ByAdverts/Amount"), "1/5");

    game->RunFor(60);
    EXPECT_FALSE(game->TryFind("ByAdverts/AdvertWait"));
    EXPECT_TRUE(game->TryFind("ByAdverts/Icon"));
    game->Tap("PNL_Collectibles/ByAdverts");
    game->Tap(game->WaitFor("SimulatedRewardedAdvert/Accept"));
    game->WaitForText("2/5");
  }
}

// Needs two shortages of coins within one minute: the first is solved by an advert, and the second
// must then show that the next advert has to wait.
TEST(AdvertJourney, TheOfferOfCoinsForAnAdvertShowsTheMinuteBetweenAdverts) {
  const auto game = PoorPlayerSpeaking("de");
  game->Tap("Main/Build");
  game->Tap("PNL_AreaBuild/Buy");
  game->Tap("PNL_NoCurrency/WatchAdvert");
  game->Tap(game->WaitFor("SimulatedRewardedAdvert/Accept"));
  // The account begins with 0 coins, so the advert's coins must be seen to arrive first. Otherwise
  // the wait for 0 after the purchase could be met before anything was paid.
  game->WaitUntil([&] { return game->host->Coins() > 0; }, "the coins for the purchase");
  game->WaitUntilGone("PNL_NoCurrency");
  // They build the first item, and the next one costs more than is left.
  game->Tap("PNL_AreaBuild/Buy");
  game->WaitUntil([&] { return game->host->Coins() == 0; }, "the first item built");
  game->RunFor(1);
  game->Tap("PNL_AreaBuild/Buy");
  game->WaitFor("PNL_NoCurrency/WatchAdvert");
  // The pauses are kept short because the countdown must still read 0:50 or more after the
  // purchase in between.
  game->RunFor(1);
  game->SaveScreenshot("coins-advert-wait-de");
  EXPECT_FALSE(game->CanTap("PNL_NoCurrency/WatchAdvert")) << "A tap would do nothing.";
  EXPECT_THAT(game->TextOf("WatchAdvert/AdvertWait"), testing::MatchesRegex("0:5[0-9]"));
  EXPECT_FALSE(game->TryFind("WatchAdvert/Icon"));
  // The panel stays open while the minute runs out, so the button must come back by itself without
  // the panel being opened again.
  game->RunFor(60);
  EXPECT_TRUE(game->CanTap("PNL_NoCurrency/WatchAdvert"));
  EXPECT_TRUE(game->TryFind("WatchAdvert/Icon"));
}

// Plays no move at all and lets time pass, through losing the lives, one revival, the second loss
// and the result, until the hub can be used again.
TEST(AdvertJourney, AnIdlePlayerMeetsAnInterstitialIsRevivedByAnAdvertAndGetsHome) {
  Game game;
  game.host->PrepareNextAccount({});
  game.StartInHub();
  game.Tap("Main/Play");
  int interstitials = 0;
  // Steps second by second until the wanted button can be tapped, and closes each interstitial
  // that comes up on the way, since it could cover that button. After 200 steps it stops waiting
  // and taps anyway, so a button that never came shows up as a failed tap and not as an endless
  // loop.
  const auto idleUntil = [&](const char* path) {
    for (int second = 0; second < 200 && !game.CanTap(path); ++second) {
      if (game.CanTap("SimulatedInterstitial/Decline")) {
        ++interstitials;
        game.Tap("SimulatedInterstitial/Decline");
      }
      game.RunFor(1);
    }
    game.Tap(path);
  };

  idleUntil("PNL_Popup_NoMoreLives/Advert");
  game.WaitFor("SimulatedRewardedAdvert/Accept");
  game.Tap("SimulatedRewardedAdvert/Accept");
  // The same popup comes a second time. Unless the first one is seen to go, the next wait could
  // find its Decline button and end the round too early.
  game.WaitUntilGone("PNL_Popup_NoMoreLives");
  idleUntil("PNL_Popup_NoMoreLives/Decline");
  // A round offers one revival only; the second time the popup has no advert.
  EXPECT_FALSE(game.TryFind("PNL_Popup_NoMoreLives/Advert"));
  idleUntil("SessionResult/Claim");
  idleUntil("Main/Settings");
  // Counted over the whole way from Play back to the hub, so both a missing and a repeated
  // interstitial fail.
  EXPECT_EQ(interstitials, 1);
}

// Setting the result beforehand replaces the window with its two buttons, so a run without a
// player gets past an advert either way.
TEST(AdvertJourney, AnUnattendedRunScriptsWhetherTheAdvertIsWatched) {
  for (const bool watched : {false, true}) {
    Game game({.configure = [=](auto& settings) {
      settings.template Options<Sdk::Mediation::MediationOptions>().watched = watched;
    }});
    game.StartAtTitle();
    // Kept and not awaited at once, so that the screen can be checked half a second into the
    // request.
    const auto shown = Service::Get<AdsService>()->ShowRewardAd(AdPlacement::HubWorld);
    game.RunFor(0.5);
    EXPECT_FALSE(game.TryFind("SimulatedRewardedAdvert"));
    EXPECT_EQ(game.Await(shown), watched);
  }
}
