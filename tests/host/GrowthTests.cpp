/*
 * Checks the bounds that keep a host from growing without limit: new accounts and logins per
 * address, live passes per account, stored bytes per account and the size of the whole database.
 * Requests go straight to the host with a chosen peer address, or through HostClient as the game's
 * own process, and rows are counted in the database to show what was really kept. Most tests cross
 * a bound and then check that existing players can carry on. Derived fixtures lower a bound so
 * that it is reached quickly.
 */
#include "engine/base/Log.h"
#include "host/HostFixture.h"
#include "host/store/Passes.h"

namespace {

using namespace Engine;
using namespace Kivo4;
using namespace Sdk::PlayFab;
using namespace Testing;
using Host::PassKind;

// Passed to the host as the caller's address, so one process can play two separate callers.
const std::string Stranger = "127.0.0.2";
const std::string Household = "127.0.0.1";

/// A host whose bounds for growth a test may change, on a virtual clock.
class HostGrowthTest : public testing::Test {
protected:
  explicit HostGrowthTest(Host::GrowthBounds bounds = {})
      : host({.clock = clock, .tokenLife = TimeSpan::FromDays(1), .growth = bounds}) {}

  /// The game's login, from `peer`.
  HttpResponse LogInFrom(const std::string& peer, const std::string& device, bool create = true) {
    return host.Host().Handle(
        HttpRequest::Post("https://A1B2C.playfabapi.com/Client/LoginWithCustomID",
                          JsonText({{"TitleId", "A1B2C"}, {"CustomId", device}, {"CreateAccount", create}}),
                          "application/json"),
        peer);
  }
  // When accounts are created each attempt uses its own device name, made from the index;
  // otherwise the same device logs in repeatedly. Only answers with status 200 are counted.
  int Count(const std::string& peer, const std::string& device, int times, bool create = true) {
    int served = 0;
    for (int time = 0; time < times; ++time)
      served += LogInFrom(peer, device + (create ? std::to_string(time) : ""), create).status == 200;
    return served;
  }

  // The query must yield a row, as a count does, because value() throws on an empty result.
  int64_t Rows(Host::Sql sql, const auto&... values) {
    int64_t rows = 0;
    host.Host().Administer(
        [&](const Host::Context& context) { rows = context.database.First<int64_t>(sql, values...).value(); });
    return rows;
  }
  int64_t Accounts() { return Rows("SELECT count(*) FROM players WHERE NOT simulated"); }
  int64_t Passes(const HostClient& client, PassKind kind) {
    return Rows("SELECT count(*) FROM passes WHERE player = ? AND kind = ?", client.Id(), static_cast<int>(kind));
  }

  std::string Initiate(const HostClient& client, const std::string& name) {
    return client.Call(InitiateFileUploadsRequest{client.Entity(), {name}}).UploadDetails.at(0).UploadUrl;
  }
  // Leaves the upload unfinished: the bytes are sent but FinalizeFileUploads is not called.
  int Upload(const HostClient& client, const std::string& name, size_t bytes) {
    return client.exchange(HttpRequest::Put(Initiate(client, name), std::string(bytes, 'x'))).status;
  }

  // Must stay declared before the host. Members are initialised in this order, and the host's
  // options take the clock.
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  TestHost host;
};

// The allowance belongs to one address and returns a minute after it was used. Refused attempts
// must leave no account behind.
TEST_F(HostGrowthTest, NewAccountsFromOneAddressAreThrottledAsPlayFabThrottlesACaller) {
  const int most = Host::GrowthBounds().accountsPerAddressPerMinute;
  EXPECT_EQ(Count(Stranger, "throwaway", most + 5), most);
  EXPECT_EQ(Accounts(), most);

  // 20 seconds into the minute, 40 remain, and the header, the message and the body must all say
  // so.
  clock->Advance(20);
  const HttpResponse refused = LogInFrom(Stranger, "one more");
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.headers.Find("Retry-After"), "40");
  Json body = ParseJson(refused.body);
  EXPECT_THAT(body.value("errorMessage", ""), testing::HasSubstr("40 s"));
  // The message's wording is free apart from the seconds, so it is removed before the rest of the
  // body is compared exactly.
  body.erase("errorMessage");
  EXPECT_EQ(body, ParseJson(R"({"code": 429, "status": "TooManyRequests", "error": "APIClientRequestRateLimitExceeded",
    "errorCode": 1199, "retryAfterSeconds": 40})"));
  EXPECT_EQ(Accounts(), most);

  // Accounts made already may log in, and a household behind another address is served meanwhile.
  EXPECT_EQ(LogInFrom(Stranger, "throwaway0", false).status, 200);
  EXPECT_EQ(Count(Household, "sibling", 6), 6);
  const HostClient game(host.Host(), "the game's own");
  clock->Advance(40);
  EXPECT_EQ(LogInFrom(Stranger, "one more").status, 200);
  // Besides the first batch and the six siblings, the two extra accounts are the in-process one
  // and "one more".
  EXPECT_EQ(Accounts(), most + 6 + 2);
}

// A new account refused by its own rate was never a login, so a loop of them leaves the address's players their logins.
TEST_F(HostGrowthTest, ALoginRefusedItsNewAccountSpendsNoneOfTheAddresssLogins) {
  const Host::GrowthBounds bounds;
  // Five attempts beyond the login allowance are made, but just the served ones may count against
  // it. Otherwise the five logins on the next line would be refused.
  EXPECT_EQ(Count(Stranger, "throwaway", bounds.loginsPerAddressPerMinute + 5), bounds.accountsPerAddressPerMinute);
  EXPECT_EQ(Count(Stranger, "throwaway0", 5, false), 5);
}

// The player's own login takes one of the address's places, so a different account gets one fewer.
// The limit thus follows the address and not the account.
TEST_F(HostGrowthTest, LoginsAreCountedByAddressAndNotForTheGamesOwnHost) {
  const int most = Host::GrowthBounds().loginsPerAddressPerMinute;
  const HostClient player(host.Host(), "player", Stranger);
  const HostClient busy(host.Host(), "busy");
  EXPECT_EQ(Count(Stranger, "busy", most + 10, false), most - 1);
  // Logs in with a copy, because the player is const and must keep the ticket that is used next.
  EXPECT_HOST_ERROR(HostClient(player).LogIn(), Code::APIClientRequestRateLimitExceeded);
  // A player who has logged in goes on playing.
  EXPECT_EQ(player.Balance("CN"), 500);
  EXPECT_EQ(Count(Household, "busy", 3, false), 3);

  // Clients without a peer address stand for the game's own process, which may go past the limit
  // freely.
  HostClient inProcess = busy;
  for (int login = 0; login < most + 10; ++login)
    ASSERT_NO_THROW(inProcess.LogIn());

  clock->Advance(61);
  EXPECT_EQ(Count(Stranger, "busy", most + 10, false), most);
}

// The host's clock may be set back, and a throttled address still waits a minute at most, as the game's client will.
TEST_F(HostGrowthTest, AClockSetBackMakesNoAddressWaitLongerThanAMinute) {
  const int most = Host::GrowthBounds().loginsPerAddressPerMinute;
  const HostClient busy(host.Host(), "busy");
  EXPECT_EQ(Count(Stranger, "busy", most + 1, false), most);
  clock->Advance(-3600);
  // Counting from the old stamps would give 3660 seconds. The wait is capped at 60, and after that
  // time the login must really succeed.
  EXPECT_EQ(LogInFrom(Stranger, "busy", false).headers.Find("Retry-After"), "60");
  clock->Advance(60);
  EXPECT_EQ(LogInFrom(Stranger, "busy", false).status, 200);
}

TEST_F(HostGrowthTest, AnAccountKeepsItsNewestLoginsAndDropsExpiredOnes) {
  const HostClient first(host.Host(), "much travelled");
  const int most = Host::GrowthBounds().livePassesPerAccount;
  // Two more devices than may stay logged in, each a copy of the first client that then gets its
  // own passes.
  std::vector<HostClient> devices(most + 2, first);
  for (HostClient& device : devices) {
    // Puts a second between logins, so that it is clear which are the newest.
    clock->Advance(1);
    device.LogIn();
  }
  for (const PassKind kind : {PassKind::SessionTicket, PassKind::EntityToken})
    EXPECT_EQ(Passes(first, kind), most);
  for (size_t device = 0; device < devices.size(); ++device) {
    // With most + 2 devices this is false for 0 and 1 and true from 2 on. The session ticket and
    // the entity token are tried separately, since each is a pass of its own.
    const bool kept = device + most >= devices.size();
    EXPECT_HOST_ERROR(devices[device].Call(GetUserInventoryRequest()),
                      kept ? Code::Success : Code::InvalidSessionTicket)
        << device;
    EXPECT_HOST_ERROR(devices[device].Call(GetObjectsRequest{first.Entity()}),
                      kept ? Code::Success : Code::EntityTokenInvalid)
        << device;
  }
  EXPECT_HOST_ERROR(first.Call(GetUserInventoryRequest()), Code::InvalidSessionTicket);

  // Two days exceed the pass life of one day. The next login clears the expired passes and leaves
  // only its own pair.
  clock->Advance(TimeSpan::FromDays(2).TotalSeconds());
  devices.back().LogIn();
  for (const PassKind kind : {PassKind::SessionTicket, PassKind::EntityToken})
    EXPECT_EQ(Passes(first, kind), 1);
}

class HostQuotaTest : public HostGrowthTest {
protected:
  HostQuotaTest() : HostGrowthTest({.storedBytesPerAccount = 10'000}) {}
};

// With a quota of 10,000 bytes and 6000 used, 4001 more is refused and 4000 fits exactly.
// Finalizing the first file changes nothing, as it counted from the moment it was sent.
TEST_F(HostQuotaTest, StoredBytesCountFilesAndUnfinishedUploadsUntilTheseAreAnHourOld) {
  const HostClient ann(host.Host(), "Ann");
  const auto put = [&](const std::string& address, size_t bytes) {
    return ann.exchange(HttpRequest::Put(address, std::string(bytes, 'x'))).status;
  };
  EXPECT_EQ(Upload(ann, "First", 6000), 201);
  const std::string second = Initiate(ann, "Second");
  EXPECT_EQ(put(second, 4001), 400);
  ann.Call(FinalizeFileUploadsRequest{ann.Entity(), {"First"}});
  EXPECT_EQ(put(second, 4001), 400);
  EXPECT_EQ(put(second, 4000), 201);
  // What is sent again replaces what was sent before.
  EXPECT_EQ(put(second, 4000), 201);
  // Frees 4000 bytes, so Ann is back at 6000 before the part about forgotten uploads.
  ann.Call(AbortFileUploadsRequest{ann.Entity(), {"Second"}});

  const HostClient bob(host.Host(), "Bob");
  EXPECT_EQ(Upload(bob, "Forgotten", 9000), 201);
  EXPECT_EQ(Upload(ann, "Forgotten", 4000), 201);
  // At 3000 seconds the forgotten upload still counts and Ann is full. At 3600 it is gone: it can
  // no longer be finalized and its room is free.
  clock->Advance(3000);
  const std::string later = Initiate(ann, "Later");
  EXPECT_EQ(put(later, 4000), 400);
  clock->Advance(600);
  EXPECT_HOST_ERROR(ann.Call(FinalizeFileUploadsRequest{ann.Entity(), {"Forgotten"}}), Code::InvalidParams);
  EXPECT_EQ(put(later, 4000), 201);
  // Only Ann's later upload is left. Bob's was removed too, although he made no call in the
  // meantime, and his next 9000 bytes fit again.
  EXPECT_EQ(Rows("SELECT count(*) FROM uploads"), 1);
  EXPECT_EQ(Upload(bob, "Remembered", 9000), 201);
}

/// A ceiling a little above what a new host holds.
Host::GrowthBounds CloseCeiling() {
  int64_t held = 0;
  // The temporary host lives until the end of this statement, long enough to measure its database
  // as pages times page size.
  TestHost({}).Host().Administer([&](const Host::Context& context) {
    held = context.database.First<int64_t>("SELECT page_count * page_size FROM pragma_page_count, pragma_page_size")
               .value();
  });
  return {.mostDatabaseBytes = held + 64 * 1024};
}

class HostCeilingTest : public HostGrowthTest {
protected:
  HostCeilingTest() : HostGrowthTest(CloseCeiling()) {}

  // Creates accounts until one is refused, with a cap in case the ceiling never takes effect. FAIL
  // returns from this helper only, so the calling test would go on.
  void Fill() {
    for (int accounts = 0; accounts < 500; ++accounts)
      if (LogInFrom({}, "newcomer " + std::to_string(accounts)).status != 200)
        return;
    FAIL() << "The database did not fill";
  }
};

TEST_F(HostCeilingTest, AFullDatabaseTakesNoNewAccountsNorUploadsAndItsPlayersGoOnPlaying) {
  // Collects warnings while it lives and puts the previous sink back when destroyed. The sink
  // holds a pointer to this object, so it must not be copied or moved.
  struct Warnings : std::vector<std::string> {
    Warnings()
        : before(Log::SetSink([this](Severity severity, std::string_view text) {
            if (severity == Severity::Warning)
              emplace_back(text);
          })) {}
    ~Warnings() { Log::SetSink(before); }
    Log::Sink before;
  } warnings;

  const HostClient ann(host.Host(), "Ann");
  int accounts = 0;
  // The first refusal ends the loop and must say the database is full. The bounds checked below
  // prove that some accounts fitted and that the cap was not what stopped it.
  for (; accounts < 500; ++accounts)
    try {
      HostClient(host.Host(), "newcomer " + std::to_string(accounts));
    } catch (const HostError& error) {
      EXPECT_EQ(error.code, Code::ServiceUnavailable);
      EXPECT_THAT(error.what(), testing::HasSubstr("full"));
      break;
    }
  EXPECT_THAT(accounts, testing::AllOf(testing::Gt(0), testing::Lt(500)));
  EXPECT_HOST_ERROR(HostClient(host.Host(), "one more"), Code::ServiceUnavailable);
  EXPECT_HOST_ERROR(Initiate(ann, "Save"), Code::ServiceUnavailable);
  // Several requests have been refused by now, yet exactly one warning is expected, so the log
  // does not grow with every refusal.
  EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("new accounts, uploads and purchases are refused")));

  // An existing account still logs in, plays a session and replaces stored data, because the
  // ceiling lies below what the host can still write for its players.
  const HostClient again(host.Host(), "Ann");
  EXPECT_FALSE(again.login.NewlyCreated);
  const Json score = {{"MinigameSessionCompleted", {{"PlaylistMode", "Default"}, {"TotalSessionScore", 900}}}};
  EXPECT_FALSE(again.Call(ExecuteFunctionRequest{"MinigameSessionCompleted", score}).Error.has_value());
  again.Call(SetObjectsRequest{again.Entity(), {{"Note", "still here"}}});
  EXPECT_EQ(again.Call(GetObjectsRequest{again.Entity()}).Objects.at("Note").DataObject, "still here");
}

TEST_F(HostCeilingTest, NewcomersRefusedByAFullDatabaseSpendNoneOfTheirAddresssLogins) {
  const HostClient ann(host.Host(), "Ann", Stranger);
  Fill();
  // More attempts than the login allowance. If refused newcomers were counted, some would get the
  // rate error instead, and Ann's login at the end would fail.
  const int refused = Host::GrowthBounds().loginsPerAddressPerMinute + 5;
  for (int newcomer = 0; newcomer < refused; ++newcomer)
    ASSERT_EQ(ParseJson(LogInFrom(Stranger, "turned away " + std::to_string(newcomer)).body)["errorCode"],
              static_cast<int>(Code::ServiceUnavailable))
        << newcomer;
  EXPECT_EQ(LogInFrom(Stranger, "Ann", false).status, 200);
}

// Receipts are taken on trust, so a loop of made-up orders is refused once the database is full, and keeps nothing.
TEST_F(HostCeilingTest, AFullDatabaseTakesNoNewOrders) {
  const HostClient ann(host.Host(), "Ann");
  Fill();
  // Twenty ids of this length come to about 1.2 MB, far more than the 64 KiB of headroom, and the
  // number at the end makes each order a new one.
  const std::string longOrder(60'000, 'o');
  for (int order = 0; order < 20; ++order)
    EXPECT_HOST_ERROR(ann.Call(ValidateGooglePlayPurchaseRequest{
                          JsonText({{"orderId", longOrder + std::to_string(order)},
                                    {"productId", "kivo4_bundle_starter_pack_consumable_final"}}),
                          "unchecked"}),
                      Code::ServiceUnavailable);
  EXPECT_EQ(Rows("SELECT count(*) FROM orders"), 0);
}

} // namespace
