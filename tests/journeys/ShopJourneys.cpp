/*
 * Plays through the hub, its panels, the store and the debug screens as a player would, by tapping
 * paths and waiting for panels. Each test builds its own Game, prepares an account and only then
 * starts, because the account's coins, gems or developer flag must be settled before the hub
 * appears. Settings that must hold from launch go through the configure callback, while refusals
 * and intercepts on game.host bend single answers. Results are read from two sides: what the
 * screen shows, and what the host holds or was asked.
 */
#include "backend/platform/FirebaseRemoteConfigService.h"
#include "core/constants/UIPanelIds.h"
#include "engine/base/Json.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Slider.h"
#include "engine/platform/Platform.h"
#include "events/EventManager.h"
#include "events/StoreEvents.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "sdk/purchasing/StoreController.h"
#include "sdk/remoteconfig/RemoteConfigClient.h"
#include "support/Game.h"
#include "ui/panels/UIPanelService.h"

#include <gtest/gtest.h>

using namespace Engine;
using Kivo4::FirebaseRemoteConfigService;
namespace UIPanelIds = Kivo4::UIPanelIds;
using Nimbrel::UIPanels::UIPanel;
using Testing::Game;

namespace {

/// A player with no coins asks to build, and is offered more.
void TryToBuildWithoutCoins(Game& game) {
  // With no coins the Buy tap below cannot be paid for, which is what brings up PNL_NoCurrency
  // over the build panel.
  game.host->PrepareNextAccount({.coins = 0});
  game.StartInHub();
  game.Tap("Main/Build");
  game.Tap("PNL_AreaBuild/Buy");
  game.WaitFor("PNL_NoCurrency/Coins");
  game.RunFor(0.4);
}

} // namespace

TEST(ShopJourney, EveryButtonOfTheHubOpensItsScreenAndItsCrossClosesIt) {
  // Each screen is opened twice, first to be closed by its cross and then by the back key. The
  // second tap on the hub button also shows that the first closing gave the hub its input back.
  Game game;
  game.host->PrepareNextAccount({});
  game.StartInHub();
  // The back key closes each screen as its close does, and the hub's buttons answer again after either.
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
    // The next tap is on the hub, so the screen over it has to be gone first.
    game.WaitUntilGone(screen);
    game.Tap(std::string("Main/") + button);
    game.RunFor(0.6);
    game.Back();
    game.WaitUntilGone(screen);
  }
  // This account was prepared without the developer flag. OpenDebugPanel sets it and finds the
  // same button.
  EXPECT_FALSE(game.TryFind("Main/Debug"));
}

TEST(ShopJourney, TheCreditsHideTheSettingsAndTheBackKeyClosesThemAlone) {
  Game game;
  game.host->PrepareNextAccount({});
  game.StartInHub();
  game.Tap("Main/Settings");
  game.Tap("PNL_Settings/Credits");
  // The rectangles are measured after a pause, so that they are not those of a panel that has only
  // just been opened.
  game.RunFor(0.6);
  // Nothing of the settings, least of all a second cross, shows around the credits.
  const Rect credits = RectTransform::Of(*game.Find("PNL_Credits/Window"))->ScreenRect();
  for (const char* part : {"PNL_Settings/Window", "PNL_Settings/Close"}) {
    const Rect settings = RectTransform::Of(*game.Find(part))->ScreenRect();
    // Both rectangles are upright, so having the two opposite corners inside means the whole part
    // lies behind the credits window.
    EXPECT_TRUE(credits.Contains(settings.Min()) && credits.Contains(settings.Max())) << part;
  }
  game.Back();
  game.WaitUntilGone("PNL_Credits");
  game.RunFor(0.6);
  // One press of the back key must take away one layer only: the settings are still there after
  // the credits have gone, and a second press is needed for them.
  EXPECT_TRUE(game.TryFind("PNL_Settings"));
  game.Back();
  game.WaitUntilGone("PNL_Settings");
}

TEST(ShopJourney, TheLanguageChangesAtOnceAndIsRemembered) {
  Game game;
  game.host->PrepareNextAccount({});
  game.StartInHub();
  game.Tap("Main/Settings");
  // The music is switched off as well, so that the restart has two settings to bring back, one of
  // them unrelated to language.
  game.Tap("PNL_Settings/Music");
  EXPECT_TRUE(game.TryFind("MusicSwitch/Off"));
  game.Tap("PNL_Settings/Language");
  game.TapText("German");
  game.WaitForText("Sprache");

  // No new account is prepared here, so the German text and the switched-off music can only come
  // from what the first run kept.
  game.Restart();
  game.StartInHub();
  EXPECT_EQ(game.TextOf("Main/Play"), "Spielen!");
  game.Tap("Main/Settings");
  game.WaitFor("MusicSwitch/Off");
}

TEST(ShopJourney, WithoutAStoreTheOfferOfCoinsLeavesItsPriceOut) {
  // The store is made unavailable before launch, so no product price is ever at hand when the
  // offer's text is put together.
  Game game({.configure = [](ApplicationSettings& settings) {
    settings.Options<Sdk::Purchasing::PurchasingOptions>().available = false;
  }});
  TryToBuildWithoutCoins(game);
  // The expected text stops where the price would follow.
  EXPECT_TRUE(game.Sees("1000 coins for "));
  EXPECT_EQ(game.TakeErrors("PlatformPurchasingStore"), 3) << "only the failed set-up is logged";
}

TEST(ShopJourney, TooFewCoinsOfferMoreAndBuildNothing) {
  Game game;
  TryToBuildWithoutCoins(game);
  game.SaveScreenshot("PNL_NoCurrency");
  // The panels are closed from the top down, since the offer was opened from the build panel and
  // lies over it.
  game.Tap("PNL_NoCurrency/Close");
  game.Tap("PNL_AreaBuild/Close");
  // The progress is still at zero, so the refused Buy did not build the item on credit.
  EXPECT_EQ(game.TextOf("Build/Percent"), "0 % ");
  game.Tap("Main/Store");
  game.WaitFor("PNL_Store");
}

TEST(ShopJourney, AGrantThatFailsTakesThePurchaseOverlayAwayToo) {
  Game game;
  game.host->PrepareNextAccount({.coins = 0});
  game.StartInHub();
  game.Tap("Main/Build");
  game.Tap("PNL_AreaBuild/Buy");
  // The refusal is set once the hub is running and before the advert is watched, so the advert
  // itself succeeds and only the grant of its coins fails.
  game.host->Refuse("GrantCurrency", "InvalidParams", 1000, "Not now");
  game.AllowErrors("Not now");
  game.Tap("PNL_NoCurrency/WatchAdvert");
  game.Tap("SimulatedRewardedAdvert/Accept");
  game.Tap("PNL_Popup_Default/OK");
  game.RunFor(1);
  // The overlay must go on the failing path too; left in place it would cover the game after the
  // popup is dismissed.
  EXPECT_FALSE(game.TryFind("PNL_PurchaseLoadingScreen"));
  EXPECT_EQ(game.host->Coins(), 0);
}

namespace {

/// As a developer, in the hub.
void OpenDebugPanel(Game& game) {
  // The account's flag is one half; the tests that call this also construct their Game with
  // allowDevelopers.
  game.host->PrepareNextAccount({.developer = true});
  game.AllowErrors("Qonversion is in debug mode");
  game.StartInHub();
  game.Tap("Main/Debug");
}

} // namespace

TEST(ShopJourney, ADeveloperOpensEveryTabAndAnEmptyChoiceStartsNothing) {
  Game game({}, Testing::GameTitle(), {.allowDevelopers = true});
  OpenDebugPanel(game);
  // The remote configuration is listed at the first opening of its tab, and once however often it opens.
  const auto listsTheConfiguration = [&] {
    // Each entry is expected to end in one line break, so lines and entries can be compared. With
    // 5 entries, a tab that appended the list again on its second opening would show 10 lines
    // against 5.
    const auto lines = std::ranges::count(game.TextOf("FirebaseTab/Values"), '\n');
    // Without this, an empty text and an empty dictionary would agree and the comparison would
    // prove nothing.
    EXPECT_GT(lines, 0);
    EXPECT_EQ(lines, static_cast<long>(FirebaseRemoteConfigService::ConfigDictionary().size()));
  };
  for (const std::string tab : {"General", "MGSimulator", "Monetisation", "Server", "Firebase", "Logs", "Minigame"}) {
    game.Tap("Tabs/" + tab + "Button");
    game.WaitFor("PNL_Debug/" + tab + "Tab");
    if (tab == "Firebase")
      listsTheConfiguration();
  }
  game.SaveScreenshot("PNL_Debug");
  // Together with the visit in the loop above this makes three openings, the last one while the
  // tab is already in front.
  for (int opening = 0; opening < 2; ++opening) {
    game.Tap("Tabs/FirebaseButton");
    listsTheConfiguration();
  }
  game.Tap("Tabs/MinigameButton");
  // No minigame has been chosen at this point. The panel closes, and the hub's Play button can
  // still be tapped, so no round was started.
  game.Tap("MinigameTab/PlayMinigames");
  game.WaitUntilGone("PNL_Debug");
  EXPECT_TRUE(game.CanTap("Main/Play"));
}

TEST(ShopJourney, ADeveloperOverridesTheDifficultyFromTheMinigameTab) {
  Game game({}, Testing::GameTitle(), {.allowDevelopers = true});
  OpenDebugPanel(game);
  game.Tap("Tabs/MinigameButton");
  EXPECT_EQ(game.TextOf("MinigameTab/Won"), "MG Win Count: 0");
  EXPECT_EQ(game.TextOf("MinigameTab/Difficulty"), "Game using standard Difficulty: 0");
  game.Tap("MinigameTab/Override/Switch");
  game.Get<Engine::Slider>("MinigameTab/Level")->SetValue(7);
  EXPECT_EQ(game.TextOf("MinigameTab/Difficulty"), "Game using overridden Difficulty: 7");
  // The label could change alone, so the service that works out the difficulty is asked too.
  EXPECT_EQ(Nimbrel::GameFramework::Service::Get<Kivo4::MinigameService>()->CalculateDifficultyLevel(), 7);
  game.Tap("MinigameTab/Override/Switch");
  // The slider has not been moved back from 7, so the switch alone decides whether its value
  // counts.
  EXPECT_EQ(game.TextOf("MinigameTab/Difficulty"), "Game using standard Difficulty: 0");
}

TEST(ShopJourney, APackIsPaidForOnceAndACancelledPurchaseChangesNothing) {
  Game game;
  game.host->PrepareNextAccount({.gems = 0});
  game.StartInHub();
  game.Tap("Main/Store");
  game.Tap("Cloned-kivo4_gem_pack_small/Buy");
  game.Tap("SimulatedPurchase/Decline");
  game.RunFor(1);
  EXPECT_EQ(game.host->Gems(), 0);
  // Declining is logged as one error, which is taken here so that it is accounted for.
  EXPECT_EQ(game.TakeErrors("UserCancelled"), 1);
  // Either outcome is accepted after a cancelled purchase. If a popup is there it is dismissed, as
  // it would otherwise be in the way of the next Buy.
  if (game.CanTap("PNL_Popup_PurchaseSuccessful/Claim"))
    game.Tap("PNL_Popup_PurchaseSuccessful/Claim");

  game.Tap("Cloned-kivo4_bundle_starter_pack_consumable_final/Buy");
  game.Tap("SimulatedPurchase/Accept");
  game.WaitFor("PNL_Popup_PurchaseSuccessful/Cloned-Fumbkin");
  game.RunFor(0.5);
  game.SaveScreenshot("purchased");
  game.Tap("PNL_Popup_PurchaseSuccessful/Claim");
  // The starter pack can be bought once, so its entry leaves the store after the claim.
  game.WaitUntilGone("Cloned-kivo4_bundle_starter_pack_consumable_final");
  // The account began with 0 gems and the declined pack gave none, so all 150 come from the
  // starter pack. Granting it twice would show 300.
  EXPECT_EQ(game.TextOf("PNL_Store/GemCounter"), "150");
  EXPECT_TRUE(game.host->Owns("Fumbkin"));
}

TEST(ShopJourney, AFailedPurchaseIsShownAndItsClaimButtonClosesIt) {
  Game game;
  game.host->PrepareNextAccount({});
  game.StartInHub();
  // The event is fired directly, so the failure screen is tested without a purchase having to fail
  // first.
  Nimbrel::Events::EventManager::Fire(
      &*game.Find("PNL_HubWorld"),
      Kivo4::Events::ShowStorePurchasesScreen{"kivo4_gem_pack_small", false, "Reward_NotPurchased"});
  game.WaitFor("PNL_Popup_PurchaseSuccessful/Claim");
  EXPECT_TRUE(game.Sees("Purchase Unsuccessful"));
  game.Tap("PNL_Popup_PurchaseSuccessful/Claim");
  game.WaitUntilGone("PNL_Popup_PurchaseSuccessful");
  // The popup may be gone a moment before the hub takes taps again, so this waits instead of
  // checking once.
  game.WaitUntil([&] { return game.CanTap("Main/Play"); }, "the hub");
}

TEST(ShopJourney, AfterTheStarterPackItAndTheRemovalOfAdvertsAreOfferedNoMore) {
  Game game;
  game.host->PrepareNextAccount({.gems = 0});
  game.StartInHub();
  game.Tap("Main/Offers");
  // The second offer is the starter pack, as the Fumbkin in the success popup and the store check
  // at the end confirm.
  game.Tap("PNL_NoAdsAndOffers/Second/Buy");
  game.Tap("SimulatedPurchase/Accept");
  game.WaitFor("PNL_Popup_PurchaseSuccessful/Cloned-Fumbkin");
  game.Tap("PNL_Popup_PurchaseSuccessful/Claim");
  game.WaitUntilGone("PNL_Popup_PurchaseSuccessful");
  game.RunFor(0.6);
  game.SaveScreenshot("hub-after-starter-pack");
  EXPECT_FALSE(game.TryFind("Main/Offers"));

  // The starter pack holds the removal of adverts, so no button leads to the offers any more. They still leave out
  // what is owned, and the classic pack, which holds more, is still for sale.
  UIPanel::PanelService().GetPanel<UIPanel>(UIPanelIds::NoAdsAndOffers)->ShowPopup({}, true);
  game.RunFor(0.6);
  game.SaveScreenshot("offers-after-starter-pack");
  EXPECT_TRUE(game.CanTap("PNL_NoAdsAndOffers/First/Buy"));
  EXPECT_FALSE(game.TryFind("PNL_NoAdsAndOffers/Second"));
  EXPECT_FALSE(game.TryFind("PNL_NoAdsAndOffers/NoAds"));
  game.Back();
  game.WaitUntilGone("PNL_NoAdsAndOffers");
  game.Tap("Main/Store");
  game.WaitFor("Cloned-kivo4_bundle_classic_pack_consumable_final");
  EXPECT_FALSE(game.TryFind("Cloned-kivo4_no_ads_consumable_final"));
  EXPECT_FALSE(game.TryFind("Cloned-kivo4_bundle_starter_pack_consumable_final"));
  // One accepted purchase must lead to one validation; a second call would mean the same receipt
  // was sent again.
  EXPECT_EQ(std::ranges::count(game.host->calls, "ValidateGooglePlayPurchase"), 1);
}

TEST(ShopJourney, ARefusedPurchaseInTheOffersLeavesNoWaitingOverlay) {
  Game game;
  game.host->PrepareNextAccount({.gems = 0});
  game.StartInHub();
  // The payment goes through on the phone's side and the host then turns the receipt down, so the
  // game has to undo its waiting state after the dialog was accepted.
  game.host->Refuse("ValidateGooglePlayPurchase", "InvalidReceipt", 1021, "Forged");
  game.AllowErrors("The purchase was not accepted");
  game.Tap("Main/Offers");
  game.Tap("PNL_NoAdsAndOffers/Second/Buy");
  game.Tap("SimulatedPurchase/Accept");
  game.WaitFor("PNL_Popup_Error", 3);
  game.Tap("PNL_Popup_Error/OK");
  game.RunFor(0.5);
  EXPECT_FALSE(game.TryFind("PNL_PurchaseLoadingScreen"));
  // The offer stays for sale, because nothing was granted and the player may try again.
  EXPECT_TRUE(game.CanTap("PNL_NoAdsAndOffers/Second/Buy"));
  EXPECT_EQ(game.host->Gems(), 0);
}

TEST(ShopJourney, AnOrderThatTheHostNeverHeardOfIsGrantedAtTheNextStartExactlyOnce) {
  Game game;
  game.host->PrepareNextAccount({.gems = 0});
  game.StartInHub();
  game.Tap("Main/Store");
  game.Tap("Cloned-kivo4_gem_pack_small/Buy");
  // The connection is cut only once the dialog is open, so everything up to the payment works and
  // just the report of it to the host is lost.
  game.WaitFor("SimulatedPurchase");
  game.AllowErrors("");
  game.host->reachable = false;
  game.Tap("SimulatedPurchase/Accept");
  game.RunFor(3);
  EXPECT_EQ(game.host->Gems(), 0);
  EXPECT_FALSE(game.TryFind("PNL_PurchaseLoadingScreen"));

  game.host->reachable = true;
  // The first start must deliver the 50 gems that were paid for, and the second must leave them at
  // 50; an order that was not marked as finished would bring them to 100. Stopping at the title
  // shows that the grant does not depend on entering the hub.
  for (int start = 0; start < 2; ++start) {
    game.Restart();
    game.StartAtTitle();
    game.RunFor(1);
    EXPECT_EQ(game.host->Gems(), 50);
  }
}

TEST(ShopJourney, SwitchingToAnAppleAccountThatHasAGameReturnsToTheHub) {
  Game game({.configure = [](ApplicationSettings& settings) {
    settings.Options<PlatformOptions>().platform = RuntimePlatform::Desktop;
  }});
  game.host->PrepareNextAccount({});
  // Returning nullopt lets a request go on to the host, so every call but LinkApple is answered as
  // usual.
  game.host->intercept = [](const std::string& name, const HttpRequest&) -> std::optional<HttpResponse> {
    if (name != "LinkApple")
      return std::nullopt;
    // This answer says that the Apple sign-in already belongs to another account, which leads to
    // the warning accepted below.
    return HttpResponse{.status = 400,
                        .body = R"({"code":400,"status":"BadRequest","error":"LinkedIdentifierAlreadyClaimed",)"
                                R"("errorCode":1184,"errorMessage":"Another account has this sign-in"})"};
  };
  game.StartInHub();
  game.Tap("Main/Store");
  game.Tap("PNL_Store/SignIn");
  game.Tap("SimulatedSignIn/Accept");
  game.Tap("PNL_Popup_AppleWarning/Accept");
  game.WaitUntilGone("PNL_Store");
  EXPECT_TRUE(game.CanTap("Main/Play"));
  // Opening the store again shows that the hub still works after the switch of accounts.
  game.Tap("Main/Store");
  game.WaitFor("PNL_Store");
}

TEST(ShopJourney, FreeCoinsThatTheHostRefusesShowNoRewardAndNoAmountOffersNone) {
  // The negative amount catches a check that compares with zero only. The override is read from
  // the settings at launch, so each amount needs a Game of its own.
  for (const char* amount : {"0", "-1"}) {
    Game game({.configure = [amount](Engine::ApplicationSettings& settings) {
      settings.Options<Sdk::RemoteConfig::RemoteConfigOptions>().overrides = {
          {"reward_ads_free_coins_world_hub", amount}};
    }});
    game.host->PrepareNextAccount({});
    game.StartInHub();
    // Play is checked first, so that the missing button cannot be explained by a hub that is not
    // up yet.
    EXPECT_TRUE(game.CanTap("Main/Play"));
    EXPECT_FALSE(game.TryFind("Main/FreeCoins")) << amount;
  }

  Game game;
  game.host->PrepareNextAccount({.coins = 0});
  game.host->intercept = [&](const std::string& name, const Engine::HttpRequest& request) {
    std::optional<Engine::HttpResponse> answer;
    if (name == "ClaimReward") {
      // The host handles the claim for real and only its result is replaced. The HTTP answer
      // therefore still looks successful, and the game must notice the error inside the function's
      // result.
      answer = game.host->Host().Handle(request);
      Engine::Json body = Engine::ParseJson(answer->body);
      body["data"]["FunctionResult"] = {{"BlunkError", 1}};
      answer->body = Engine::JsonText(body);
    }
    // For any other request the answer is still empty, which passes it on untouched.
    return answer;
  };
  game.StartInHub();
  game.Tap("Main/FreeCoins");
  game.Tap("SimulatedRewardedAdvert/Accept");
  game.RunFor(2);
  EXPECT_FALSE(game.TryFind("PNL_Popup_PurchaseSuccessful"));
  EXPECT_TRUE(game.CanTap("Main/Play"));
}

TEST(ShopJourney, TheStoreSpeaksThePlayersLanguageDownToTheGiftAndWhatAPackHolds) {
  Game game;
  game.host->PrepareNextAccount({});
  game.StartInHub();
  game.ChooseLanguage("German");

  game.Tap("Main/Store");
  game.WaitForText("5x Juwelen");
  const std::string bundle = "Cloned-kivo4_bundle_classic_pack_consumable_final/";
  // The removal of adverts is translated, while the bean keeps its name in German.
  EXPECT_EQ(game.TextOf(bundle + "ItemsText"), "Keine Werbung");
  EXPECT_EQ(game.TextOf(bundle + "BeansText"), "Wobbington");
  EXPECT_EQ(game.TextOf(bundle + "GemsText"), "500");
  game.RunFor(0.5);
  game.SaveScreenshot("store-de");

  // The phone's own purchase dialog names the product as its store does; the game's screens name it in its language.
  game.Tap("Cloned-kivo4_no_ads_consumable_final/Buy");
  game.Tap("SimulatedPurchase/Accept");
  game.WaitFor("PNL_Popup_PurchaseSuccessful/Cloned-AdRemoval");
  game.RunFor(0.5);
  game.SaveScreenshot("no-ads-bought-de");
  EXPECT_EQ(game.TextOf("PNL_Popup_PurchaseSuccessful/Cloned-AdRemoval/Kind"), "Keine Werbung");
  // The English name must not remain anywhere on the screen, even where the popup's own label is
  // right.
  EXPECT_FALSE(game.Sees("No Ads"));
}

// The purchase dialog is the phone's own, so it names each product in the phone's language, as it does its buttons.
TEST(ShopJourney, APhoneInAnotherLanguageNamesWhatItSellsInThatLanguage) {
  struct Case {
    const char* language;
    const char* title;
  };
  // The phone's language is set before launch, unlike the choice made inside the game in the test
  // above, so each case starts a new Game.
  for (const auto& [language, title] : {Case{"fr", "Sans publicité"}, Case{"de", "Keine Werbung"},
                                        Case{"it", "Niente pubblicità"}, Case{"es", "Sin anuncios"}}) {
    Game game({.configure = [language](ApplicationSettings& settings) {
      settings.Options<PlatformOptions>().language = language;
    }});
    game.host->PrepareNextAccount({});
    game.StartInHub();
    game.Tap("Main/Store");
    game.Tap(game.WaitFor("Cloned-kivo4_no_ads_consumable_final/Buy"));
    game.WaitFor("SimulatedPurchase/Accept");
    // The title holds the name and the price on two lines, for "de" "Keine Werbung" and then
    // "$2.99". Only the name changes with the language.
    EXPECT_EQ(game.TextOf("SimulatedPurchase/Title"), std::string(title) + "\n$2.99") << language;
    EXPECT_FALSE(game.Sees("No Ads")) << language;
    game.SaveScreenshot(fmt::format("store-dialog-{}", language));
    game.Tap("SimulatedPurchase/Decline");
    game.RunFor(1);
    // The decline in each round leaves one logged error, taken before that round's Game ends.
    EXPECT_EQ(game.TakeErrors("UserCancelled"), 1);
  }
}
