/*
 * Drives the PlayFab adapter, its record types, its version table and its rate limiter against a
 * test host, and checks what is sent, what is repeated and what the caller sees on failure. The
 * fixture owns one running game; a test first changes the host's answers, then starts the game,
 * then compares the host's list of calls with the expected one. Scripted answers stand in for
 * broken connections and refusals, and a request no script answers goes on to the host. Edits to
 * login or catalogue answers have to come before the start, because the game reads both while
 * starting.
 */
#include "backend/models/functions/MinigameFunctions.h"
#include "backend/playfab/PlayFabRateLimiter.h"
#include "backend/playfab/PlayFabRecords.h"
#include "backend/playfab/PlayFabServerAdapter.h"
#include "core/async/AsyncCall.h"
#include "engine/base/Strings.h"
#include "engine/tasks/Time.h"
#include "framework/services/Service.h"
#include "support/HostClient.h"
#include "support/OnlineGame.h"
#include "ui/panels/UIPanelService.h"

#include <gmock/gmock.h>

namespace Kivo4::PlayFabAdapterTests {

using namespace Engine;
using namespace Testing;
using namespace Sdk::PlayFab;
using namespace Nimbrel::Server;
using enum UserDataStorageType;
using testing::ElementsAre;

// Starting is left to the test rather than done in a set-up hook, so that a test can script the
// login itself or edit the start-up answers first.
class PlayFabAdapter : public testing::Test {
protected:
  void Start() {
    // Preparing an account spares the game the new-player set-up, and clearing the calls
    // afterwards leaves the list holding only what the test itself causes.
    game.host->PrepareNextAccount({});
    game.Start();
    game.host->calls.clear();
  }

  /// Answers the next requests of that name, or of that HTTP method, in the host's place; none lets one through.
  void Script(std::string name, std::deque<std::optional<HttpResponse>> answers) {
    // The hook keeps its own copy of the answers and uses them up, hence the mutable lambda. It
    // stays in place when they run out, letting everything through, until the next Script()
    // replaces it. An empty entry also uses up a turn: {nullopt, 204} for "PUT" lets the first
    // upload pass and answers the second.
    game.host->intercept = [=](const std::string& called, const HttpRequest& request) mutable {
      std::optional<HttpResponse> answer;
      if ((called == name || request.method == name) && !answers.empty()) {
        answer = answers.front();
        answers.pop_front();
      }
      return answer;
    };
  }

  static IUserDataInterface& UserData() { return ServerService::Server()->UserData(); }

  const HttpResponse brokeOff{.connectionError = "Connection reset", .failure = ConnectionFailure::BrokeOff};
  OnlineGame game;
};

TEST(VersionTable, TakesTheRowThatStartsLastAndThenEndsLast) {
  // Numbers the rows by position, since table.size() is read before the row goes in, so the
  // revision returned is the index of the row that was chosen.
  const auto lookUp = [](std::vector<std::string> ranges) {
    Json table = Json::array();
    for (const std::string& range : ranges)
      table.push_back(
          {{"AppVersionRange", range}, {"CloudscriptRevision", table.size()}, {"TitleDataVersionKey", "2"}});
    return PlayFabVersionLookup(table).CloudScriptVersion.ToString();
  };
  // Row 1 starts at 1.2.0, later than row 0 at 1.0.0, and wins although it names no end. Row 2
  // would start later still but does not cover the running version.
  EXPECT_EQ(lookUp({"1.0.0-9.0", "1.2.0", "99"}), "1");
  // All three rows start alike, so the end decides: 9.0 in row 1 beats 8.0 and the running
  // version.
  EXPECT_EQ(lookUp({"1.0.0-" KIVO4_VERSION, "1.0.0-9.0", "1.0-8.0"}), "1");
  // The end of a range belongs to it.
  EXPECT_EQ(lookUp({"1.0.0-" KIVO4_VERSION}), "0");
  EXPECT_THROW(lookUp({"1.0.0-1.3.8"}), VersionException);
  EXPECT_THROW(lookUp({}), VersionException);
  // Both rows describe the same range once missing parts count as zero, so neither can be
  // preferred and the table is refused.
  EXPECT_THROW(lookUp({"1.0-2.0", "1.0.0-2.0.0"}), ArgumentException);
}

TEST(PlayFabRecords, ReadBundlesUsageAndTags) {
  // The blank CustomData has to pass as no data at all, whereas line-up with real JSON of the
  // wrong shape, the array further down, throws.
  const PlayFabCatalogItem pack(FromJsonText<CatalogItem>(R"({"ItemId": "pack", "CustomData": " ",
    "Consumable": {"UsagePeriod": 0, "UsageCount": 5}, "VirtualCurrencyPrices": {"RM": 99, "GM": 3},
    "Bundle": {"BundledItems": ["b", "a", "b"], "BundledVirtualCurrencies": {"GM": 7, "CN": 9}}})"));
  // Repeated ids are folded into a count and keep the place where they first appeared: b, a, b
  // becomes b twice, then a once.
  EXPECT_THAT(pack.BundleItems(), ElementsAre(BundledItem{"b", 2}, BundledItem{"a", 1}));
  EXPECT_THAT(pack.BundleCurrencies(), ElementsAre(BundledItem{"GM", 7}, BundledItem{"CN", 9}));
  // Prices keep the order of the answer; sorted by code, GM would come before RM.
  EXPECT_EQ(pack.VirtualCurrencyPrices().begin()->first, "RM");
  // A usage period of 0 means no period, so this item is consumable through its count of 5 alone.
  EXPECT_TRUE(pack.Consumable() && !pack.UsagePeriod());
  EXPECT_EQ(PlayFabCatalogItem({.Consumable = {{.UsagePeriod = 3600}}}).UsagePeriod(), TimeSpan(1, 0, 0));
  EXPECT_THROW(PlayFabCatalogItem({.CustomData = "[]"}), JsonException);
  // With both tags present the pending request outranks the confirmed friendship.
  EXPECT_EQ(PlayFabFriend(FriendInfo{.Tags = {"FriendConfirmed", "RequestPending"}}).Status(),
            FriendStatus::RequestPending);
}

TEST(RateLimiter, HoldsTheNinthUpdateBackInRealTime) {
  using namespace PlayFabRateLimiter;
  Driver driver;
  // Game time stands still from here on, so a limiter that waited in scaled time would never let
  // the ninth call go.
  Time::SetScale(0);
  const auto waited = [&] {
    const double before = Time::SinceStart();
    driver.Await(WaitPlayFabReadyAsync(ApiCallType::EntityProfileUpdate));
    return Time::SinceStart() - before;
  };
  for (int call = 0; call < 8; ++call)
    EXPECT_EQ(waited(), 0);
  // The wait is capped: the ninth call goes after 8 s at the latest and leaves one error saying
  // so.
  EXPECT_NEAR(waited(), MaxAllowedWaitTime, 0.1);
  EXPECT_EQ(driver.TakeErrors("max allowed wait time (8s) exceeded"), 1);
  // Counted from the first eight calls, the ninth went at 8 s and this pause ends at 10 s. The
  // next call then waits 6 s, until 16 s, and the one after it goes at once.
  driver.RunFor(2);
  EXPECT_NEAR(waited(), 6, 0.1);
  EXPECT_EQ(waited(), 0);
}

TEST_F(PlayFabAdapter, FailuresOfTheExchangeCountAsConnectionFailuresAndQuoteNoBody) {
  Start();
  game.AllowErrors("PlayFab return with code");
  // Pairs an answer with whether it counts as a connection failure. A missing or unreadable answer
  // and a server error do, even a 200 whose JSON is cut short; a readable refusal with status 400
  // does not.
  const std::pair<HttpResponse, bool> cases[] = {
      {{.connectionError = "No route"}, true},
      {{.failure = ConnectionFailure::TimedOut}, true},
      {{.status = 502, .body = "<html>secret"}, true},
      {{.status = 200, .body = R"({"data": {"SessionTicket": "secret)"}, true},
      {{.status = 500, .body = R"({"code": 500, "errorCode": 1110})"}, true},
      {{.status = 400, .body = R"({"code": 400, "errorCode": 4242, "errorDetails": {"Time": ["late"]}})"}, false}};
  for (const auto& [response, connectionFailure] : cases) {
    // Only one answer is scripted, so a call that was sent again would reach the host and come
    // back without the error examined here.
    Script("GetTime", {response});
    const auto call = CallPlayFab(GetTimeRequest{});
    // Waits for the end without awaiting the call, because awaiting it would throw the very error
    // to be inspected.
    game.WaitUntil([&] { return call.IsDone(); });
    const std::string text = call.GetError().ToString();
    EXPECT_EQ(Core::AsyncCall::IsConnectionFailedException(call.GetError()), connectionFailure) << text;
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("secret")));
  }
  // The details of the refusal do reach the log, once, flattened to field and message.
  EXPECT_EQ(game.CountLogged("Time: late"), 1);
}

/// PlayFab's answer to a caller who must wait, with the wait in its header, its body or both.
HttpResponse Throttled(int seconds, bool inHeader = true, bool inBody = true) {
  HttpResponse response{.status = 429};
  if (inHeader)
    response.headers.Set("Retry-After", std::to_string(seconds));
  Json body = {{"code", 429},
               {"status", "TooManyRequests"},
               {"error", "APIClientRequestRateLimitExceeded"},
               {"errorCode", 1199},
               {"errorMessage", "Slow down"}};
  // With both flags off the body still names the rate limit but gives no time to wait, which
  // callers use to test a throttle without a wait.
  if (inBody)
    body["retryAfterSeconds"] = seconds;
  response.body = body.dump();
  return response;
}

TEST_F(PlayFabAdapter, AThrottledLoginAtStartIsWaitedOutWithoutAPopup) {
  // Scripted before Start() because the throttled request is the login. Only the first one is held
  // back; the repeat reaches the host.
  Script("LoginWithAndroidDeviceID", {Throttled(5)});
  const double began = Time::SinceStart();
  Start();
  // A lower bound only, as the rest of the start takes time of its own.
  EXPECT_GE(Time::SinceStart() - began, 5);
  EXPECT_EQ(ServerService::Server()->Authentication().ActiveUser()->UserMasterId(), game.host->PlayerId());
}

TEST_F(PlayFabAdapter, AThrottledCallGoesAgainAfterTheWaitItIsGivenAFewTimesAtMost) {
  Start();
  game.AllowErrors("PlayFab return with code");
  // One throttled exchange: the answers in order, the requests the host should count (scripted
  // ones included), the seconds they should take together, and whether the call succeeds in the
  // end.
  struct Case {
    std::deque<std::optional<HttpResponse>> answers;
    size_t sent;
    double waited;
    bool served;
  };
  // The wait may come from the header or the body: 3 s and then 2 s make three requests in 5 s.
  // Four throttles in a row end the call after three repeats, and the fourth wait is not sat out.
  // A wait of 600 s, or none given, fails the call on its first answer.
  const Case cases[] = {{{Throttled(3), Throttled(2, false)}, 3, 5, true},
                        {{Throttled(2, true, false)}, 2, 2, true},
                        {{Throttled(1), Throttled(1), Throttled(1), Throttled(1)}, 4, 3, false},
                        {{Throttled(600)}, 1, 0, false},
                        {{Throttled(1, false, false)}, 1, 0, false}};
  for (const auto& [answers, sent, waited, served] : cases) {
    Script("GetTime", answers);
    game.host->calls.clear();
    const double began = Time::SinceStart();
    const auto call = CallPlayFab(GetTimeRequest{});
    game.WaitUntil([&] { return call.IsDone(); });
    EXPECT_EQ(game.host->calls.size(), sent);
    EXPECT_NEAR(Time::SinceStart() - began, waited, 0.5);
    EXPECT_EQ(!call.GetError(), served) << sent;
  }
}

TEST_F(PlayFabAdapter, AFailedFunctionHoldsTheOthersUntilItsPopupClosesAndIsNotRepeated) {
  Start();
  game.AllowErrors("");
  // Three ways to fail and the popup each one brings: a broken connection, a negative amount that
  // the host itself turns down, and a well-formed answer whose result is a number instead of a
  // record.
  const std::tuple<std::optional<HttpResponse>, int, const char*> cases[] = {
      {brokeOff, 5, "ErrorRetry/OK"},
      {std::nullopt, -5, "Default/OK"},
      {HttpResponse{.status = 200, .body = R"({"data": {"FunctionResult": 3}})"}, 5, "Default/OK"}};
  for (const auto& [answer, amount, button] : cases) {
    Script("GrantCurrency", {answer});
    game.host->calls.clear();
    GrantCurrency::Request request{.CurrencyName = "CN", .Amount = amount};
    // The order matters: the function has to be under way before the save is asked for, so that
    // the save is the one that queues.
    const auto failing = ServerService::Server()->ServerScript().ExecuteFunctionAsync("GrantCurrency", request);
    const auto next = ServerService::User()->SaveCoreDataAsync("test");
    // The call fills the version fields into the caller's own record before it returns, so they
    // can be read while the function is still running.
    EXPECT_EQ(request.Version + " " + request.CatalogVersion + " " + request.TitleDataVersion, KIVO4_VERSION " 1 1");
    // Gives the save a second in which it would go out if nothing held it; the host must have seen
    // the function alone.
    game.RunFor(1);
    EXPECT_THAT(game.host->calls, ElementsAre("GrantCurrency"));
    game.Tap(button);
    EXPECT_ANY_THROW(game.Await(failing));
    game.Await(next);
    // The function appears once, so confirming the popup, even the one for a broken connection,
    // released the queue without sending it again.
    EXPECT_THAT(game.host->calls, ElementsAre("GrantCurrency", "SetObjects"));
  }
  // Without a request record there is no popup to wait for.
  EXPECT_ANY_THROW(game.Await(ServerService::Server()->ServerScript().ExecuteFunctionAsync("NoSuch", Json::object())));
  EXPECT_FALSE(PlayFabServerAdapter::UpdatePlayFabDataLock().LockActive());
}

TEST_F(PlayFabAdapter, AFailedFunctionIsToldOverTheOpenScreen) {
  Start();
  game.AllowErrors("");
  const auto panels = Nimbrel::GameFramework::Service::Get<Nimbrel::UIPanels::UIPanelService>();
  // Puts another popup on screen first, so the failure has to be shown on top of one that is
  // already open.
  panels->GetPopup(Nimbrel::UIPanels::PanelID("Popup/Error"))->ShowPopup();
  GrantCurrency::Request refused{.CurrencyName = "CN", .Amount = -5};
  const auto failing = ServerService::Server()->ServerScript().ExecuteFunctionAsync("GrantCurrency", refused);
  game.RunFor(1);
  // Asserted rather than expected, because the next line closes this popup, and awaiting the call
  // depends on its being closed.
  ASSERT_TRUE(panels->PanelIsActive("Popup/Default"));
  panels->GetPopup(Nimbrel::UIPanels::PanelID("Popup/Default"))->UI_ClosePopup_Confirm();
  EXPECT_ANY_THROW(game.Await(failing));
  EXPECT_TRUE(panels->PanelIsActive("Popup/Error"));
}

TEST_F(PlayFabAdapter, TitleDataOfOtherVersionsIsLeftOut) {
  // Keys are version, underscore, name. The running version is 1, so "10_ServerSettings" must not
  // match by its first digit, and "1_Cut_Here" is filed as "Cut", without the part after the
  // second underscore.
  game.EditAnswers("LoginWithAndroidDeviceID", [](Json& data) {
    data["InfoResultPayload"]["TitleData"].update(
        {{"10_ServerSettings", "?"}, {"1.5_ServerSettings", "15"}, {"1_Cut_Here", "4"}});
  });
  Start();
  ITitleDataInterface& titleData = ServerService::Server()->TitleData();
  EXPECT_EQ(ServerService::TitleData()["Cut"], 4);
  EXPECT_EQ(game.Await(titleData.LoadAllAsync(Version("1.5"))), (Json{{"ServerSettings", 15}}));
  EXPECT_THROW(game.Await(titleData.LoadAllAsync(Version(1, true))), ArgumentException);
  // Everything up to here came out of the login answer. The check sits before the loads below and
  // says nothing about them.
  EXPECT_TRUE(game.host->calls.empty());

  EXPECT_EQ(game.Await(titleData.LoadAsync("WorldSettings")), ServerService::TitleData()["WorldSettings"]);
  EXPECT_TRUE(game.Await(titleData.LoadAllRawAsync()).contains("ServerSettings"));
  EXPECT_THROW(game.Await(titleData.LoadRawAsync("Nothing")), KeyNotFoundException);
}

TEST_F(PlayFabAdapter, WorksReportedChangesIntoAnInventory) {
  game.EditAnswers("GetCatalogItems", [](Json& data) {
    data["Catalog"] = ParseJson(R"([{"ItemId": "seed", "IsStackable": true}, {"ItemId": "hat"}])");
  });
  Start();
  IInventoryInterface& adapter = ServerService::Server()->Inventory();
  // CustomData values are JSON inside a string, so the quoted "v" here is read back as plain v.
  const auto before = adapter.ParseInventory(ParseJson(R"({"VirtualCurrency": {"CN": 1, "GM": 2}, "Inventory": [
    {"ItemId": "hat", "ItemInstanceId": "h1"},
    {"ItemId": "seed", "ItemInstanceId": "s1", "ItemClass": "Seed", "RemainingUses": 2, "CustomData": {"k": "\"v\""}}]})"));
  // Works from the same untouched starting inventory, so the cases below do not build on one
  // another and may be reordered.
  const auto apply = [&](std::string_view change) {
    return adapter.ApplyChangesToInventory(*before, {{"GM", 9}}, std::vector<Json>(1, ParseJson(change)));
  };
  const auto describe = [&](std::string_view change) {
    std::string text;
    try {
      // Holding the result in the loop's own initialiser keeps the inventory alive while its items
      // are walked.
      for (const auto after = apply(change); const auto& item : after->Items())
        text += fmt::format("{}x{} ", item->ItemInstanceId(), item->Count());
    } catch (const Exception& error) {
      text = error.what();
    }
    return text;
  };
  // A new instance of an item that does not stack counts as one, and is listed beside the other
  // hat rather than at the end.
  EXPECT_EQ(describe(R"({"ItemId": "hat", "ItemInstanceId": "h2"})"), "h1x1 h2x1 s1x2 ");
  // RemainingUses is the new count, not a difference: 2 becomes 5, not 7.
  EXPECT_EQ(describe(R"({"ItemId": "seed", "ItemInstanceId": "s1", "RemainingUses": 5})"), "h1x1 s1x5 ");
  // No uses left removes the item; the instance id is enough to find it.
  EXPECT_EQ(describe(R"({"ItemInstanceId": "s1", "RemainingUses": 0})"), "h1x1 ");
  // Without an ItemId the change reads as a use of the item, which a hat does not allow.
  EXPECT_EQ(describe(R"({"ItemInstanceId": "h1"})"), "Consuming non-stackable item!");
  EXPECT_EQ(describe(R"({"ItemId": "boot"})"), "Catalog item not found for item: boot");
  EXPECT_EQ(describe("null"), "Invalid response from cloudscript!");

  // The change carries only an id and a count, so the class and custom data must be carried over
  // from the old item.
  const auto after = apply(R"({"ItemInstanceId": "s1", "RemainingUses": 1})");
  EXPECT_EQ(after->Items().at(1)->ItemClass(), "Seed");
  EXPECT_EQ(after->Items().at(1)->CustomData()["k"], "v");
  // Balances are merged by code: CN stays, while GM is set to 9 instead of growing to 11.
  EXPECT_EQ(after->VirtualCurrency(), (CurrencyBalances{{"CN", 1}, {"GM", 9}}));
}

/// A round's result, applied as the game applies it.
Task<> ReportSession(int score) {
  const auto answer = co_await ServerService::Execute<MinigameSessionCompleted>(
      {.MinigameSessionCompleted = {EPlaylistModes::Default, score}});
  // The function's answer carries the changed records, so the model is brought up to date without
  // another request.
  ServerService::User()->UpdateAllData(answer.Raw);
}

/// A round's result, fetched again afterwards as most callers of a function do.
Task<> ReportSessionAndReload(int score) {
  co_await ServerService::Execute<MinigameSessionCompleted>(
      {.MinigameSessionCompleted = {EPlaylistModes::Default, score}});
  co_await ServerService::User()->FetchFastUserDataAsync();
}

TEST_F(PlayFabAdapter, ASaveQueuedBehindAFunctionKeepsWhatTheFunctionWrote) {
  Start();
  for (const auto& report : {ReportSession, ReportSessionAndReload}) {
    // Raises the target each round, so a stale value from the first cannot pass in the second.
    // Starting from 0, the rounds report 700 and 1400, and the second must store 1400, not 2100.
    const int score = ServerService::User()->CoreData()->CurrentScore + 700;
    const Task<> reported = report(score);
    // Asked for while the model still holds the old score. If the save copied the record now
    // instead of when its turn comes, it would write the old score over the function's.
    const Task<> save = ServerService::User()->SaveCoreDataAsync("test");
    game.Await(WhenAll(reported, save));
    EXPECT_EQ(game.host->Stored<UserCoreData>().CurrentScore, score);
    EXPECT_EQ(ServerService::User()->CoreData()->CurrentScore, score);
  }
}

TEST_F(PlayFabAdapter, EachStorageKindHasItsOwnStore) {
  Start();
  // An empty save is finished without a request.
  game.Await(UserData().SaveAllAsync(Json::object(), SmallAndFast, "test"));
  EXPECT_TRUE(game.host->calls.empty());
  // "both" goes into two stores with different values, to show later which store an answer came
  // from.
  game.Await(UserData().SaveAllAsync({{"small", 1}, {"both", 2}}, SmallAndFast, "test"));
  game.Await(UserData().SaveAllAsync({{"large", Json::array({3})}, {"both", 4}}, LargeAndSlow, "test"));
  game.Await(UserData().SaveAsync("medium", 5, Medium, "test"));

  const auto load = [&](const char* key, UserDataStorageType kind) {
    const std::optional<Json> record = game.Await(UserData().LoadAsync(false, key, kind));
    return record ? JsonText(*record) : "none";
  };
  EXPECT_EQ(load("both", SmallAndFast), "2");
  // A look-up is not confined to the kind it names: this finds a record saved as LargeAndSlow, and
  // the next finds one saved as Medium. The reverse does not hold, as "small" is not found under
  // LargeAndSlow.
  EXPECT_EQ(load("large", SmallAndFast), "[3]");
  EXPECT_EQ(load("medium", LargeAndSlow), "5");
  EXPECT_EQ(load("medium", Medium), "none");
  EXPECT_THROW(load("small", LargeAndSlow), KeyNotFoundException);
  EXPECT_TRUE(game.Await(UserData().LoadAllAsync(false, Medium)).contains("WorldPlayerData"));
  // Without a kind the stores are merged, and where a key is in both, the LargeAndSlow value wins:
  // 4, not 2.
  const Json merged = game.Await(UserData().LoadAllAsync());
  EXPECT_EQ(merged["small"], 1);
  EXPECT_EQ(merged["both"], 4);
}

TEST_F(PlayFabAdapter, ObjectsAreSentAndFetchedTwiceAtMost) {
  Start();
  Script("SetObjects", {brokeOff});
  game.Await(UserData().SaveAsync("note", 1, SmallAndFast, "test"));
  // Two broken connections use up both attempts, so the value 2 never reaches the host and the
  // load below still finds 1.
  Script("SetObjects", {brokeOff, brokeOff});
  EXPECT_THROW(game.Await(UserData().SaveAsync("note", 2, SmallAndFast, "test")), HttpRequestException);

  // A response with nothing set counts as a failed fetch and is tried once more.
  Script("GetObjects", {HttpResponse{}});
  EXPECT_EQ(game.Await(UserData().LoadAllAsync(false, SmallAndFast))["note"], 1);
  Script("GetObjects", {HttpResponse{}, HttpResponse{}});
  EXPECT_THROW(game.Await(UserData().LoadAllAsync(false, SmallAndFast)), PlayFabAPIException);
  // Six answers failed above, yet two such errors are logged, as many as there were operations
  // that gave up.
  EXPECT_EQ(game.TakeErrors("ServiceUnavailable"), 2);
}

TEST_F(PlayFabAdapter, AnUploadRecoversFromTheOneThatFailedBeforeIt) {
  Start();
  const Json records = {{"a", 1}, {"b", 2}, {"c", 3}};
  // The first file goes through and the second gets 204, which is not accepted as a stored file.
  // The message names 'b', so files are sent one by one in key order.
  Script("PUT", {std::nullopt, HttpResponse{.status = 204}});
  EXPECT_THAT([&] { game.Await(UserData().SaveAllAsync(records, LargeAndSlow, "test")); },
              testing::ThrowsMessage<InvalidOperationException>("Failed to upload PlayFab entity file 'b'"));
  EXPECT_EQ(game.host->calls.back(), "AbortFileUploads");
  // Even 'a', which was uploaded, is absent, because the operation was aborted before it was
  // finalised.
  EXPECT_TRUE(game.Await(UserData().LoadAllAsync(false, LargeAndSlow)).empty());

  Script("PUT", {brokeOff});
  game.Await(UserData().SaveAllAsync(records, LargeAndSlow, "test"));
  // The host reports a pending operation once along the way, but the save recovers from it, as the
  // load below confirms.
  EXPECT_EQ(game.TakeErrors("EntityFileOperationPending"), 1);
  Script("GET", {brokeOff});
  EXPECT_EQ(game.Await(UserData().LoadAllAsync(false, LargeAndSlow)), records);
  EXPECT_EQ(game.CountLogged("playfabapi.com"), 0);

  game.host->calls.clear();
  // Each start that breaks off may have opened an operation at the host, so it is aborted before
  // the next try; the third succeeds. The wildcard stands for the file upload itself.
  Script("InitiateFileUploads", {brokeOff, brokeOff});
  game.Await(UserData().SaveAsync("a", 9, LargeAndSlow, "test"));
  EXPECT_THAT(game.host->calls,
              ElementsAre("InitiateFileUploads", "AbortFileUploads", "InitiateFileUploads", "AbortFileUploads",
                          "InitiateFileUploads", testing::_, "FinalizeFileUploads"));
}

TEST_F(PlayFabAdapter, FindsPlayersByNameAndStreamsFriendsUntilCancelled) {
  Start();
  // A name that cannot be an address is refused as a bad parameter by the address look-up.
  game.host->intercept = [](const std::string& name, const HttpRequest& request) -> std::optional<HttpResponse> {
    // Only the look-up by address is refused; the other look-ups of the same search pass through,
    // and the search has to carry on past the refusal.
    if (name != "GetAccountInfo" || !Contains(request.body, "\"Email\""))
      return std::nullopt;
    return HttpResponse{.status = 400, .body = R"({"code": 400, "status": "BadRequest", "error": "InvalidParams",
                                                   "errorCode": 1000, "errorMessage": "Invalid input parameters"})"};
  };
  ISocialInterface& social = ServerService::Server()->Social();
  EXPECT_EQ(game.Await(social.SearchForFriend("Nobody")), nullptr);
  for (const char* name : {"Pinto", "Adzuki"}) {
    // A second client plays the other person, so there is a real account for the search to find
    // and befriend.
    const HostClient other(game.host->Host(), name);
    game.host->Prepare(other.Id(), {.name = name});
    const auto found = game.Await(social.SearchForFriend(name));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Id(), other.Id());
    game.Await(social.SendFriendRequest(found));
  }

  for (const bool cancels : {false, true}) {
    const CancellationSource source;
    std::vector<FriendStatus> statuses;
    game.Await(social.GetFriends(
        [&](std::shared_ptr<IFriend> other) {
          // Recorded before cancelling, so the friend being handled still counts: one status with
          // cancelling, two without. Cancelling ends the stream without an exception.
          statuses.push_back(other->Status());
          if (cancels)
            source.Cancel();
          return CompletedTask();
        },
        source.Token()));
    EXPECT_EQ(statuses, std::vector(cancels ? 1 : 2, FriendStatus::RequestPending));
  }
}

} // namespace Kivo4::PlayFabAdapterTests
