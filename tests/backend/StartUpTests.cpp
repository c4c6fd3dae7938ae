/*
 * Takes the game through its start and its logins against the test host: new and returning
 * players, an unreachable host, unusable title data, expired tokens and linked Apple identities. A
 * test prepares the account or edits the login answer, starts the game, and then compares the
 * host's calls and the user model with what is expected. Restarting the game within a test shows
 * what survives from one run to the next. Token expiry is brought about by advancing the game's
 * clock, so those tests depend on how much time each step adds.
 */
#include "app/GameLaunch.h"
#include "backend/platform/AppleAuthService.h"
#include "backend/playfab/PlayFabServerAdapter.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "core/settings/WorldSettings.h"
#include "engine/platform/Platform.h"
#include "framework/services/Service.h"
#include "support/HostClient.h"
#include "support/OnlineGame.h"
#include "ui/panels/UIPanelService.h"

#include <gmock/gmock.h>

namespace Kivo4::StartUpTests {

using namespace Engine;
using namespace Testing;
using namespace Sdk::PlayFab;
using Nimbrel::GameFramework::Service;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

// The login the host sees when a test picks no platform; on the desktop it is another one, as the
// renewal test checks.
constexpr const char* DeviceLogin = "LoginWithAndroidDeviceID";

DriverOptions On(RuntimePlatform platform) {
  // The platform is captured by value because the settings are configured after this function has
  // returned.
  return {.configure = [platform](ApplicationSettings& settings) {
    settings.Options<PlatformOptions>().platform = platform;
  }};
}

std::string MasterId() {
  return ServerService::Server()->Authentication().ActiveUser()->UserMasterId();
}

// Buys through the server function and applies its answer, so that PlacedItems(), which looks at
// the same first environment and area, sees the purchase. A failed assertion leaves only this
// helper; the calling test runs on.
void BuyFirstAreaItem(Driver& game) {
  const auto environment = WorldSettings::Settings()->Environments.at(0);
  const auto area = environment->Areas.at(0);
  const auto result = game.Await(ServerService::Execute<PurchaseAreaItem>(
      {.EnvironmentId = environment->EnvId, .AreaId = area->AreaId, .AreaItemId = area->AreaItems.at(0)->Id}));
  ASSERT_TRUE(result.PurchaseSuccessful);
  ServerService::User()->UpdateAllData(result.Raw);
}

std::size_t PlacedItems() {
  return ServerService::User()
      ->WorldPlayerData()
      ->EnvironmentsProgress.at(0)
      ->AreasProgress.at(0)
      ->PlacedAreaItemIds.size();
}

void RefuseAppleLogins(OnlineGame& game) {
  // Takes the place of any earlier hook and lasts until replaced. Other requests, device logins
  // among them, still reach the host.
  game.host->intercept = [](const std::string& name, const HttpRequest&) -> std::optional<HttpResponse> {
    if (name != "LoginWithApple")
      return std::nullopt;
    return HttpResponse{.status = 400, .body = R"({"code": 400, "errorCode": 1089})"};
  };
}

} // namespace

TEST(StartUp, SetsANewPlayerUpAndFindsThemAgain) {
  OnlineGame game;
  // Before the start these accessors throw instead of handing out something empty.
  EXPECT_THROW(ServerService::User(), InvalidOperationException);
  EXPECT_THROW(PlayFabServerAdapter::CloudScriptAPI(), InvalidOperationException);
  game.Start();
  // The order is part of the check. The five calls from SetObjects onwards belong to a new
  // player's set-up and are gone from the second start below.
  EXPECT_THAT(game.host->calls, ElementsAre(DeviceLogin, "GetTime", "GetObjects", "GetCatalogItems", "SetObjects",
                                            "NewUserSetup", "GetDailyQuests", "GetObjects", "GetPlayerStatistics"));
  EXPECT_EQ(ServerService::User()->Currency().Coins(), GameTitle().economy.startingCoins);
  EXPECT_TRUE(ServerService::User()->OwnsItem(ServerService::GetCatalogItem("Tibbly")));
  EXPECT_EQ(ServerService::User()->DailyQuestData()->DailyQuests.size(), 4u);
  EXPECT_FALSE(Kivo4ServerSettings::Settings()->Shared.MinigamesPlaylistSettings.empty());

  BuyFirstAreaItem(game);
  EXPECT_EQ(PlacedItems(), 1u);
  // A name the service turns down comes back as false, not as an exception.
  EXPECT_FALSE(game.Await(ServerService::User()->UpdatePlayfabUserDisplayName("x")));
  EXPECT_TRUE(game.Await(ServerService::User()->UpdatePlayfabUserDisplayName("Runner")));
  game.Await(ServerService::User()->FetchFastUserDataAsync());
  EXPECT_EQ(ServerService::User()->DisplayName(), "Runner");
  // Changed in the model only, so the save is what has to carry it across the restart.
  ServerService::User()->CoreData()->MinigameWinStreak = 7;
  game.Await(ServerService::User()->SaveCoreDataAsync("test"));

  game.Restart();
  // Leaves the list with the calls of the second start alone.
  game.host->calls.clear();
  game.Start();
  EXPECT_THAT(game.host->calls, ElementsAre(DeviceLogin, "GetTime", "GetObjects", "GetCatalogItems"));
  EXPECT_EQ(PlacedItems(), 1u);
  EXPECT_EQ(ServerService::User()->DisplayName(), "Runner");
  EXPECT_EQ(ServerService::User()->CoreData()->MinigameWinStreak, 7);
  EXPECT_LT(ServerService::User()->Currency().Coins(), GameTitle().economy.startingCoins);
}

TEST(StartUp, TheGamesOwnWiringKeepsThePlayerInTheDataFolder) {
  OnlineGame game({.configure = [](ApplicationSettings& settings) {
    // The test's own transport has to be taken out before WireGame() runs, so that the game builds
    // the one it would use by itself.
    settings.Provide<HttpTransport>(nullptr);
    settings.Options<LaunchOptions>() = {.titleId = "BEA75", .allowDevelopers = true};
    settings.Provide<HttpTransport>(WireGame(settings).get());
  }});
  game.Start();
  const std::string player = MasterId();
  game.Await(ServerService::User()->FlagAsDevUserAsync(true));

  game.Restart();
  game.Start();
  EXPECT_EQ(MasterId(), player);
  EXPECT_TRUE(ServerService::User()->IsDevUser());
  // The test host was never asked, so both runs were served by the game's own wiring and the
  // player was found again without it.
  EXPECT_TRUE(game.host->calls.empty());
}

TEST(StartUp, OffersARetryUntilTheHostIsBack) {
  OnlineGame game;
  game.AllowErrors("ServiceUnavailable");
  game.host->reachable = false;
  // Started without waiting, since the start cannot finish until the popup is answered.
  const Task<> start = game.BeginStart();
  game.WaitForText("No connection");
  game.Tap("ErrorRetry/OK");
  // The second popup proves that the first tap really tried again and failed. Bringing the host
  // back any earlier could let that first retry succeed.
  game.WaitUntil([&] { return game.CountLogged("RETRY POPUP") == 2; });
  game.host->reachable = true;
  game.Tap("ErrorRetry/OK");
  game.Await(start);
  EXPECT_TRUE(ServerService::UserLoggedIn());
}

TEST(StartUp, QuitsAfterAPopupWhenTheBackEndCannotServeIt) {
  // The first table is readable but has no row for the running version, which asks for an update;
  // the second is not JSON and ends in the general error.
  for (const auto& [versions, popup, error] : {std::tuple(R"([{"AppVersionRange": "1.4", "TitleDataVersionKey": "1"}])",
                                                          "UpdateRequired", "Version Exception"),
                                               std::tuple("{", "GenericError", "Crash report")}) {
    OnlineGame game;
    game.EditAnswers(DeviceLogin, [&](Json& data) { data["InfoResultPayload"]["TitleData"]["Versions"] = versions; });
    game.BeginStart().Detach();
    // A screen left open, such as the consent form, must not hide the news.
    game.WaitUntil([] { return static_cast<bool>(Service::TryGet<Nimbrel::UIPanels::UIPanelService>()); });
    Service::Get<Nimbrel::UIPanels::UIPanelService>()
        ->GetPopup(Nimbrel::UIPanels::PanelID("Popup/Default"))
        ->ShowPopup();
    const auto button = game.WaitFor(std::string(popup) + "/OK", 2);
    EXPECT_EQ(game.TakeErrors(error), 1);
    // The player must get to read the popup: the quit follows the tap, not the error.
    EXPECT_FALSE(App().QuitRequested());
    // The driver runs on past the quit, which the program does not.
    game.AllowErrors("Failed to load item catalog");
    game.Tap(button);
    game.WaitUntil([] { return App().QuitRequested(); });
    EXPECT_FALSE(ServerService::UserLoggedIn());
  }
}

TEST(StartUp, RunsTheSetUpAgainOnlyWhenNoRecordIsStored) {
  // A null value stands for no stored record. The other two are texts that cannot be used, yet
  // they count as stored, so the set-up must not run over them.
  for (const auto& [world, setUp] : {std::pair<Json, bool>(nullptr, true), {"not JSON", false}, {"null", false}}) {
    SCOPED_TRACE(world.dump());
    OnlineGame game;
    game.host->PrepareNextAccount({});
    game.EditAnswers(DeviceLogin, [&](Json& data) {
      // Rules out the login's own hint, so the decision rests on the stored record alone.
      data["NewlyCreated"] = false;
      Json& stored = data["InfoResultPayload"]["UserData"];
      world.is_null() ? void(stored.clear()) : void(stored["WorldPlayerData"]["Value"] = world);
    });
    game.EditAnswers("GetObjects", [](Json& data) { data["Objects"].clear(); });
    game.Start();
    // The flag compares as a number: exactly one set-up call, or none.
    EXPECT_EQ(std::ranges::count(game.host->calls, "NewUserSetup"), setUp);
    EXPECT_EQ(PlacedItems(), 0u);
  }
}

TEST(StartUp, ADeveloperDeviceGetsTheFlagOnlyIfTheHostAgrees) {
  for (const bool allowed : {true, false}) {
    Host::Title title = GameTitle();
    // The title lists this device as a developer's, and the game below reports the same
    // identifier.
    title.developerIdentifiers = {{"Identifiers", Json::array({"bench-phone"})}};
    OnlineGame game(
        {.configure =
             [](auto& settings) { settings.template Options<PlatformOptions>().deviceIdentifier = "bench-phone"; }},
        {.allowDevelopers = allowed}, title);
    game.Start();
    // The game asks in both rounds; the host's answer decides. Asking again when refused neither
    // throws nor sets the flag.
    EXPECT_THAT(game.host->calls, Contains("FlagAsDevUser"));
    EXPECT_EQ(ServerService::User()->IsDevUser(), allowed);
    game.Await(ServerService::User()->FlagAsDevUserAsync(true));
    EXPECT_EQ(ServerService::User()->IsDevUser(), allowed);
  }
}

TEST(StartUp, UnreadableSettingsLeaveTheDefaults) {
  OnlineGame game;
  game.EditAnswers(DeviceLogin, [](Json& data) {
    // One setting is missing and the other is broken JSON. Each costs one logged error, and the
    // start still succeeds.
    data["InfoResultPayload"]["TitleData"].erase("1_ServerSettings");
    data["InfoResultPayload"]["TitleData"]["DeveloperIdentifiers"] = "{";
  });
  game.Start();
  EXPECT_EQ(game.TakeErrors("Unable to retrieve general settings"), 1);
  EXPECT_EQ(game.TakeErrors("Error parsing developer status info"), 1);
  // The default settings hold no events. This call is also what logs the error taken on the next
  // line.
  EXPECT_EQ(ServerService::ActiveLTE(), nullptr);
  EXPECT_EQ(game.TakeErrors("No LTEs are in the array"), 1);
}

TEST(StartUp, TheDebugResetStartsAfreshWithANewCatalogue) {
  OnlineGame game({}, {.allowDevelopers = true});
  game.host->PrepareNextAccount({.itemsPlaced = 1, .developer = true});
  game.Start();
  // Kept to compare by identity: the same id must lead to a different object once the catalogue
  // has been loaded anew.
  const auto bean = ServerService::GetCatalogItem("Tibbly");
  game.Await(ServerService::ClearSaveData());
  EXPECT_EQ(PlacedItems(), 0u);
  EXPECT_NE(ServerService::GetCatalogItem("Tibbly"), bean);
}

TEST(Login, TheServerClockDoesNotGainTheUptime) {
  OnlineGame game;
  // Ten minutes pass before the login and thirty seconds after it, while the host's clock is an
  // hour ahead. The difference must stay 3600 s; adding the uptime would make it 4200 s.
  game.Clock().Advance(600);
  game.EditAnswers("GetTime", [](Json& data) { data["Time"] = DateTime::UtcNow().AddHours(1).ToIso8601(); });
  game.Start();
  game.Clock().Advance(30);
  EXPECT_NEAR((ServerService::Server()->ServerTimeUTCNow() - DateTime::UtcNow()).TotalSeconds(), 3600, 0.1);
}

TEST(Login, AnExpiredOneIsRenewedInTheSameAccountAndNoCredentialIsLogged) {
  for (const RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::Desktop}) {
    OnlineGame game(On(platform), {.tokenLife = TimeSpan::FromMinutes(1)});
    game.Start();
    const std::string player = MasterId();
    for (int renewals = 1; renewals <= 2; ++renewals) {
      // Copied before the clock moves on, because the renewal replaces the context and the old
      // ticket and token are searched for in the log.
      const PlayFabAuthenticationContext expired = *PlayFabAuthenticationAdapter::PlayFabAuthenticationContext();
      game.Clock().Advance(61);
      const auto user = ServerService::User();
      // Two requests meet the expired login together, and both have to succeed in the same
      // account.
      game.Await(WhenAll(user->SaveSecondaryDataAsync("test"), user->GrantCurrencyAsync("CN", 5)));
      EXPECT_EQ(MasterId(), player);
      for (const std::string& secret : {expired.ClientSessionTicket, expired.EntityToken, DeviceUniqueIdentifier()})
        EXPECT_EQ(game.CountLogged(secret), 0);
    }
    // Two renewals with 5 coins each make 10, so no grant was lost or applied twice when the login
    // was renewed.
    EXPECT_EQ(game.host->Coins(player), GameTitle().economy.startingCoins + 10);
    EXPECT_THAT(game.host->calls, Contains(platform == RuntimePlatform::Android ? DeviceLogin : "LoginWithCustomID"));
  }
}

TEST(Login, ALinkedAppleIdentityFallsBackToItsOwnDevice) {
  OnlineGame game(On(RuntimePlatform::Desktop), {.tokenLife = TimeSpan::FromMinutes(1)});
  game.Start();
  const std::string player = MasterId();
  // Linking fails while there is no Apple identity to link.
  EXPECT_EQ(game.Await(Service::Get<ServerService>()->PerformLinkAppleAccount()), AccountLinkResult::Failed);
  // The sign-in stays open until its simulated dialogue is accepted.
  const Task<bool> signIn = Service::Get<AppleAuthService>()->SignInWithApple();
  game.Tap("SimulatedSignIn/Accept");
  EXPECT_TRUE(game.Await(signIn));
  for (const auto expected : {AccountLinkResult::Successful, AccountLinkResult::AccountAlreadyHasLink})
    EXPECT_EQ(game.Await(Service::Get<ServerService>()->PerformLinkAppleAccount()), expected);

  game.Restart();
  game.Start();
  EXPECT_TRUE(Service::Get<ServerService>()->AppleLinkedAccountLoggedIn());
  RefuseAppleLogins(game);
  // The token has run out and the Apple login is refused, so the renewal falls back to the device,
  // which belongs to the same player.
  game.Clock().Advance(61);
  game.Await(ServerService::User()->FetchInventory());
  EXPECT_EQ(MasterId(), player);

  game.Restart();
  game.Start();
  EXPECT_FALSE(Service::Get<ServerService>()->AppleLinkedAccountLoggedIn());
  EXPECT_EQ(MasterId(), player);
  EXPECT_EQ(game.CountLogged(*Service::Get<AppleAuthService>()->IdentityToken()), 0);
}

TEST(Login, EachLoginIsRenewedWhenItsOwnTokenHasExpired) {
  OnlineGame game({}, {.tokenLife = TimeSpan::FromMinutes(1)});
  game.Start();
  Service::Get<AppleAuthService>()->SetIdentityToken("identity");
  EXPECT_EQ(game.Await(Service::Get<ServerService>()->PerformLinkAppleAccount()), AccountLinkResult::Successful);
  // Device login at 0 s, Apple login at 40 s, each good for 60 s. At 80 s only the device's has
  // run out, so the fetch goes straight through; at 110 s the Apple login has too, and it is
  // renewed before the request is sent.
  game.Clock().Advance(40);
  game.Await(ServerService::Server()->Authentication().LoginApple("identity", false));

  game.host->calls.clear();
  const auto fetch = [&] { game.Await(ServerService::User()->FetchInventory()); };
  game.Clock().Advance(40);
  fetch();
  EXPECT_THAT(game.host->calls, ElementsAre("GetUserInventory")) << "only the device's login has expired";
  game.Clock().Advance(30);
  fetch();
  // The list was not cleared between the fetches, so its first entry is the earlier one.
  EXPECT_THAT(game.host->calls, ElementsAre("GetUserInventory", "LoginWithApple", "GetUserInventory"));
}

TEST(Login, SwitchingToAnAppleAccountNeverDropsBackToTheDevices) {
  OnlineGame game({}, {.tokenLife = TimeSpan::FromMinutes(1)});
  HostClient otherPhone(game.host->Host(), "other phone");
  // The other phone claims the identity first, which makes this game's attempt to link it fail as
  // already claimed.
  otherPhone.Call(LinkAppleRequest{.IdentityToken = "identity"});
  game.host->Prepare(otherPhone.Id(), {.coins = 77});
  game.Start();
  Service::Get<AppleAuthService>()->SetIdentityToken("identity");
  const auto service = Service::Get<ServerService>();
  EXPECT_EQ(game.Await(service->PerformLinkAppleAccount()), AccountLinkResult::AccountAlreadyClaimed);

  int coinsAtReFetch = 0;
  ServerService::AddOnReFetch([&] {
    // Noted inside the handler to show that the other account's data is in the model by the time
    // handlers run.
    coinsAtReFetch = ServerService::User()->Currency().Coins();
    return CompletedTask();
  });
  game.Await(service->AppleOverwrite());
  EXPECT_EQ(coinsAtReFetch, 77);
  game.Clock().Advance(61);
  game.Await(ServerService::User()->GrantCurrencyAsync("CN", 3));
  // 77 coins and the 3 granted after the expiry: the renewed login is still the Apple account's.
  EXPECT_EQ(game.host->Coins(otherPhone.Id()), 80);

  RefuseAppleLogins(game);
  game.Clock().Advance(61);
  game.host->calls.clear();
  // Tried twice, so that a first refusal cannot quietly move the second attempt to the device's
  // account. No save may go out, as it would land with the wrong player.
  for (int attempt = 0; attempt < 2; ++attempt)
    EXPECT_THROW(game.Await(ServerService::User()->SaveCoreDataAsync("test")), PlayFabAPIException);
  EXPECT_THAT(game.host->calls, Not(Contains("SetObjects")));
}

} // namespace Kivo4::StartUpTests
