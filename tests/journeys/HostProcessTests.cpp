#include "backend/models/ServerFunctions.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "host/HostSettings.h"
#include "host/store/Schema.h"
#include "sdk/playfab/PlayFabApi.h"
#include "support/Driver.h"
#include "support/HostClient.h"
#include "support/HostProcess.h"

#include <csignal>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <thread>

namespace {

using namespace Engine;
using namespace Kivo4;
using namespace Sdk::PlayFab;
using namespace Testing;

/// The network takes real time, which the driver's clock does not.
template <class T> T Await(Driver& driver, Task<T> task) {
  while (!task.IsDone()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    driver.RunFrames();
  }
  return task.Result();
}

TEST(HostProcess, KeepsWhatTheClientLibraryStoredWhenStoppedAndStartedAgain) {
  Driver driver;
  const auto context = std::make_shared<PlayFabAuthenticationContext>();
  const auto call = [&](const HostProcess& host, auto request) {
    return Await(driver, PlayFabApi({"A1B2C", host.url}, context).Call(std::move(request))).Result.value();
  };
  const auto logIn = [&](const HostProcess& host) {
    const LoginResult login = call(host, LoginWithCustomIDRequest{{.CreateAccount = true}, "a device of one's own"});
    *context = PlayFabAuthenticationContext(login);
    return login;
  };

  EntityKey entity;
  std::string player;
  {
    HostProcess host(driver.DataFolder());
    const LoginResult first = logIn(host);
    EXPECT_TRUE(first.NewlyCreated);
    entity = *first.EntityToken->Entity;
    player = first.PlayFabId;
    EXPECT_THAT(call(host, GetTitleDataRequest{{{"Versions"}}}).Data, testing::SizeIs(1));
    EXPECT_THAT(call(host, GetCatalogItemsRequest{"1"}).Catalog,
                testing::Contains(testing::Field(&CatalogItem::ItemId, "Tibbly")));
    call(host, SetObjectsRequest{entity, {{"Note", "kept"}}});
    const auto upload = call(host, InitiateFileUploadsRequest{entity, {"Diary"}}).UploadDetails.at(0);
    EXPECT_EQ(Await(driver, Http::Send(HttpRequest::Put(upload.UploadUrl, "dear diary"))).status, 201);
    call(host, FinalizeFileUploadsRequest{entity, {"Diary"}});
    const Json score = {{"MinigameSessionCompleted", {{"PlaylistMode", "Default"}, {"TotalSessionScore", 9000}}}};
    const auto session = call(host, ExecuteFunctionRequest{"MinigameSessionCompleted", score});
    EXPECT_FALSE(session.Error.has_value());
    EXPECT_EQ(host.Stop(SIGTERM), 0);
  }

  HostProcess host(driver.DataFolder());
  // The login of before still holds.
  EXPECT_EQ(call(host, GetObjectsRequest{entity}).Objects.at("Note").DataObject, "kept");
  const LoginResult again = logIn(host);
  EXPECT_FALSE(again.NewlyCreated);
  EXPECT_EQ(again.PlayFabId, player);
  EXPECT_EQ(Await(driver,
                  Http::Fetch(HttpRequest::Get(call(host, GetFilesRequest{entity}).Metadata.at("Diary").DownloadUrl))),
            "dear diary");
  EXPECT_EQ(call(host, GetUserInventoryRequest()).VirtualCurrency.at("CN"), 500 + 900);
  const auto board = call(host, GetLeaderboardRequest{"GlobalHighScore", 0, 100}).Leaderboard;
  ASSERT_FALSE(board.empty());
  EXPECT_EQ(board.at(0).PlayFabId, player);
  EXPECT_EQ(board.at(0).StatValue, 9000);
  EXPECT_EQ(host.Stop(SIGTERM), 0);
}

// Each event session of 10 points pays a coin, raises a statistic and rewrites a record, so half of one would show.
TEST(HostProcess, KilledUnderLoadItLosesNoAnsweredCallAndKeepsNoHalfOfOne) {
  std::signal(SIGPIPE, SIG_IGN);
  const Driver driver;
  std::array<std::atomic<int>, 4> answered{};
  {
    HostProcess host(driver.DataFolder());
    std::vector<std::jthread> players;
    for (size_t player = 0; player < answered.size(); ++player)
      players.emplace_back([&count = answered[player], client = HostClient(host.url, std::to_string(player))] {
        try {
          for (;; ++count)
            client.Run<MinigameSessionCompleted>({.MinigameSessionCompleted = {EPlaylistModes::LTE, 10}});
        } catch (const HostError&) {
          // The host is gone.
        }
      });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::ranges::any_of(answered, [](int count) { return count < 25; }) &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    host.Stop(SIGKILL);
  }

  HostProcess host(driver.DataFolder());
  for (size_t player = 0; player < answered.size(); ++player) {
    const HostClient client(host.url, std::to_string(player));
    const int stored = client.Balance("CN") - 500;
    EXPECT_GE(answered[player], 25);
    EXPECT_THAT(stored - answered[player], testing::AnyOf(0, 1)) << "only the last call may have gone unanswered";
    EXPECT_EQ(client.Call(Sdk::PlayFab::GetPlayerStatisticsRequest{{{"LimitedTimeEvent"}}}).Statistics.at(0).Value,
              stored * 10);
    EXPECT_EQ(client.Call(Sdk::PlayFab::GetObjectsRequest{client.Entity()})
                  .Objects.at("UserCoreData")
                  .DataObject["TotalLTEScore"],
              stored * 10);
  }
  EXPECT_EQ(host.Stop(SIGTERM), 0);
}

// Accounts and logins from one address come no faster than the rates allow, and what they add to the data with them.
TEST(HostProcess, ALoopOfNewAccountsAndLoginsFromOneAddressAddsOnlyWhatTheRatesAllowWhileOthersAreServed) {
  const Driver driver;
  const Host::GrowthBounds bounds;
  HostProcess host(driver.DataFolder());
  std::atomic<bool> attacking = true;
  std::atomic<int> served = 0;
  // Logs in now and then, as the stranger's rate is spent, and within its own address's rate however fast it is served.
  std::jthread neighbour([&, player = HostClient(host.url, "neighbour", "127.0.0.1")]() mutable {
    for (int call = 1, logins = 1; call < 100'000 && attacking; ++call) {
      const bool logIn = call % 50 == 0 && logins < bounds.loginsPerAddressPerMinute / 2;
      logins += logIn;
      EXPECT_NO_THROW(logIn ? void(player.LogIn()) : void(player.Call(GetTimeRequest{})));
      ++served;
    }
  });

  HostClient stranger(host.url, "stranger", "127.0.0.2");
  int accounts = 1;
  int logins = 1;
  int refused = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  for (int attempt = 0; attempt < 10'000 && std::chrono::steady_clock::now() < end; ++attempt) {
    const std::string device = attempt % 2 == 0 ? "throwaway " + std::to_string(attempt) : "stranger";
    HttpRequest login = HttpRequest::Post(
        host.url + "/Client/LoginWithCustomID",
        JsonText({{"TitleId", "A1B2C"}, {"CustomId", device}, {"CreateAccount", true}}), "application/json");
    const HttpResponse answer = stranger.exchange(login);
    if (answer.status == 429) {
      EXPECT_THAT(answer.headers.Find("Retry-After").value_or(""), testing::MatchesRegex("[0-9]+"));
      ++refused;
      continue;
    }
    ASSERT_EQ(answer.status, 200) << answer.body;
    ++logins;
    accounts += ParseJson(answer.body)["data"]["NewlyCreated"].get<bool>();
  }
  attacking = false;
  neighbour.join();
  EXPECT_EQ(host.Stop(SIGTERM), 0);

  EXPECT_GT(refused, 0);
  EXPECT_LE(accounts, bounds.accountsPerAddressPerMinute);
  EXPECT_LE(logins, bounds.loginsPerAddressPerMinute);
  EXPECT_GT(served, 10);
  Host::Database stored(driver.DataFolder() / "host.sqlite", Host::Schema, Host::SchemaUpgrades);
  EXPECT_EQ(stored.First<int>("SELECT count(*) FROM players WHERE NOT simulated"), accounts + 1);
  EXPECT_LE(stored.First<int>("SELECT count(*) FROM passes"), 2 * (logins + 1));
}

// Files and unfinished uploads count together toward one account's quota, however the account goes about it.
TEST(HostProcess, ALoopOfUploadsFromOneAccountStoresNoMoreThanItsQuota) {
  const Driver driver;
  const int64_t quota = Host::GrowthBounds().storedBytesPerAccount;
  const std::string file(4 * 1024 * 1024, 'x');
  HostProcess host(driver.DataFolder());
  const HostClient hoarder(host.url, "hoarder", "127.0.0.2");
  int stored = 0;
  int refused = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (int round = 0; round < 40 && std::chrono::steady_clock::now() < end; ++round) {
    const std::string name = "File" + std::to_string(round % 32);
    std::string address;
    try {
      address = hoarder.Call(InitiateFileUploadsRequest{hoarder.Entity(), {name}}).UploadDetails.at(0).UploadUrl;
    } catch (const HostError& error) {
      EXPECT_EQ(error.code, PlayFabErrorCode::EntityFileOperationPending);
      ++refused;
      continue;
    }
    if (hoarder.exchange(HttpRequest::Put(address, file)).status != 201) {
      ++refused;
      continue;
    }
    ++stored;
    // Half are kept as files, half left unfinished.
    if (round % 2 == 0)
      hoarder.Call(FinalizeFileUploadsRequest{hoarder.Entity(), {name}});
  }
  EXPECT_EQ(host.Stop(SIGTERM), 0);

  EXPECT_GT(refused, 0);
  EXPECT_LE(stored * std::ssize(file), quota);
  int64_t held = 0;
  for (const auto& entry : std::filesystem::directory_iterator(driver.DataFolder()))
    if (entry.path().filename().string().starts_with("host.sqlite"))
      held += static_cast<int64_t>(entry.file_size());
  EXPECT_LT(held, quota + 6 * std::ssize(file));
}

// Each connection costs the host a descriptor, and a soft limit of 1,024 would end its service long before its bounds.
TEST(HostProcess, OpensAsManyFilesAsItsHardLimitAllows) {
  const Driver driver;
  rlimit ours{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &ours), 0);
  rlimit lowered = ours;
  lowered.rlim_cur = std::min<rlim_t>(ours.rlim_max, 1024);
  setrlimit(RLIMIT_NOFILE, &lowered);
  std::optional<HostProcess> host;
  host.emplace(driver.DataFolder());
  setrlimit(RLIMIT_NOFILE, &ours);

  const std::string limits = Files::Read(fmt::format("/proc/{}/limits", host->Id()));
  const size_t line = limits.find("Max open files");
  ASSERT_NE(line, std::string::npos);
  std::istringstream words(limits.substr(line + std::string_view("Max open files").size()));
  std::string soft, hard;
  words >> soft >> hard;
  EXPECT_EQ(soft, hard);
  EXPECT_EQ(host->Stop(SIGTERM), 0);
}

} // namespace
