#include "engine/storage/Files.h"
#include "host/HostFixture.h"
#include "host/server/HttpServer.h"
#include "host/store/Schema.h"
#include "sdk/playfab/PlayFabApi.h"
#include "support/Driver.h"

#include "engine/net/Http.h"

#include <arpa/inet.h>
#include <latch>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace Engine;
using namespace Kivo4;
using namespace Kivo4::Host;
using namespace Sdk::PlayFab;
using namespace Testing;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

using namespace std::chrono_literals;

/// A bare connection to a server on this machine, for what the client library would never send.
class RawConnection {
public:
  explicit RawConnection(const std::string& url) : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1)))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connected = connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  ~RawConnection() { close(socket); }

  bool Send(std::string_view bytes) {
    return connected && send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
  }

  /// The answer's status line, or what came of it within `wait`.
  std::string StatusLine(std::chrono::milliseconds wait) {
    std::string received;
    const auto until = std::chrono::steady_clock::now() + wait;
    while (connected && received.find("\r\n") == std::string::npos) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd watched{.fd = socket, .events = POLLIN, .revents = 0};
      std::array<char, 256> bytes{};
      const ssize_t count = left.count() > 0 && poll(&watched, 1, static_cast<int>(left.count())) > 0
                                ? recv(socket, bytes.data(), bytes.size(), 0)
                                : 0;
      if (count <= 0)
        break;
      received.append(bytes.data(), count);
    }
    return received.substr(0, received.find("\r\n"));
  }

private:
  int socket;
  bool connected = false;
};

struct RunningHost {
  explicit RunningHost(const std::filesystem::path& folder, Title title = GameTitle())
      : host({.dataFolder = folder}, std::move(title)) {}

  PlayFabHost host;
  HttpServer server{host, "127.0.0.1", 0};
};

class HostServerTest : public testing::Test {
protected:
  /// The network takes real time, which the driver's clock does not.
  template <class T> T Await(Task<T> task) {
    while (!task.IsDone()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      driver.RunFrames();
    }
    return task.Result();
  }

  template <class Request> typename Request::Result Call(const RunningHost& running, Request request) {
    return Await(PlayFabApi({"A1B2C", running.server.Url()}, context).Call(std::move(request))).Result.value();
  }

  LoginResult LogIn(const RunningHost& running) {
    const LoginResult login = Call(running, LoginWithCustomIDRequest{{.CreateAccount = true}, "a secret device id"});
    *context = PlayFabAuthenticationContext(login);
    return login;
  }

  Driver driver;
  std::filesystem::path folder = driver.DataFolder() / "host";
  std::filesystem::path database = folder / "host.sqlite";
  std::shared_ptr<PlayFabAuthenticationContext> context = std::make_shared<PlayFabAuthenticationContext>();
};

TEST_F(HostServerTest, TheClientLibraryFindsEverythingAgainAfterARestart) {
  EntityKey entity;
  {
    const RunningHost first(folder);
    entity = *LogIn(first).EntityToken->Entity;
    EXPECT_THAT(Call(first, GetTitleDataRequest{{{"Versions"}}}).Data, testing::SizeIs(1));
    EXPECT_EQ(Call(first, GetCatalogItemsRequest{"1"}).Catalog.at(0).CustomData, R"({"unlock_process":"Progression"})");
    Call(first, SetObjectsRequest{entity, {{"Note", "kept"}}});
    const auto upload = Call(first, InitiateFileUploadsRequest{entity, {"Diary"}}).UploadDetails.at(0);
    Await(Http::Fetch(HttpRequest::Put(upload.UploadUrl, "dear diary")));
    Call(first, FinalizeFileUploadsRequest{entity, {"Diary"}});
    Call(first, ExecuteFunctionRequest{"MinigameSessionCompleted",
                                       ParseJson(R"({"MinigameSessionCompleted": {"TotalSessionScore": 9000}})")});
    EXPECT_EQ(
        Await(Http::Send(HttpRequest::Put(upload.UploadUrl, std::string(2 * PlayFabHost::LargestFile, 'x')))).status,
        400);
  }
  for (const std::string& secret :
       {std::string("a secret device id"), context->ClientSessionTicket, context->EntityToken})
    EXPECT_THAT(Files::Read(database), Not(HasSubstr(secret)));

  const RunningHost second(folder);
  EXPECT_EQ(Call(second, GetObjectsRequest{entity}).Objects.at("Note").DataObject, "kept");
  EXPECT_FALSE(LogIn(second).NewlyCreated);
  EXPECT_EQ(
      Await(Http::Fetch(HttpRequest::Get(Call(second, GetFilesRequest{entity}).Metadata.at("Diary").DownloadUrl))),
      "dear diary");
  EXPECT_EQ(Call(second, GetUserInventoryRequest()).VirtualCurrency.at("CN"), 1400);
  const auto board = Call(second, GetLeaderboardRequest{"GlobalHighScore", 0, 100}).Leaderboard;
  EXPECT_EQ(board.size(), GameTitle().simulatedPlayers.size() + 1);
  EXPECT_EQ(board.at(0).PlayFabId, context->PlayFabId);
}

TEST_F(HostServerTest, OfEightPurchasesAtOnceWithCoinsForOneExactlyOneIsPaid) {
  constexpr int Buyers = 8;
  Title title = GameTitle();
  auto& items = title.world[0]->Areas[0]->AreaItems;
  items.clear();
  for (int item = 0; item < Buyers; ++item)
    items.push_back(std::make_shared<AreaItemSettings>(std::to_string(item), 300));
  const RunningHost running(folder, title);

  std::atomic<int> paid = 0;
  std::latch ready(Buyers);
  std::vector<std::jthread> buyers;
  for (const auto& item : items)
    buyers.emplace_back([&, client = HostClient(running.server.Url(), "Ann")] {
      ready.arrive_and_wait();
      paid += client
                  .Run<PurchaseAreaItem>(
                      {.EnvironmentId = "E_GrassyForest", .AreaId = "A_TumbleField", .AreaItemId = item->Id})
                  .PurchaseSuccessful;
    });
  buyers.clear();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(HostClient(running.server.Url(), "Ann").Balance("CN"), 200);
}

TEST_F(HostServerTest, AHeadTooLargeOrTooSlowEndsItsConnectionAndOthersAreServed) {
  const RunningHost running(folder);
  const std::string start = "GET /files/guess HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  const auto statusOf = [&](const std::string& headers, std::chrono::milliseconds wait = 2s) {
    RawConnection connection(running.server.Url());
    connection.Send(start + headers + "\r\n");
    return connection.StatusLine(wait);
  };
  const auto lines = [](int count, size_t length) {
    std::string text;
    for (int line = 0; line < count; ++line)
      text += fmt::format("X-Line-{}: {}\r\n", line, std::string(length, 'a'));
    return text;
  };
  const std::string refused = "HTTP/1.1 403 Forbidden";
  EXPECT_EQ(statusOf(lines(30, 400)), refused);
  EXPECT_NE(statusOf(lines(100, 10)), refused) << "too many lines";
  EXPECT_NE(statusOf(lines(40, 1000)), refused) << "too many bytes";
  // A line that is not a blank one ends nothing, also when it is short or lacks its carriage return.
  for (const std::string early : {"\n", "x\n", "x\r\n", "\r\r\n"})
    EXPECT_NE(statusOf(early + lines(100, 10)), refused) << "too many lines after " << testing::PrintToString(early);

  // Senders of a line now and then, more than there are workers, and one whole request behind them.
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int sender = 0; sender < 36; ++sender)
    slow.push_back(std::make_unique<RawConnection>(running.server.Url()));
  std::atomic<bool> done = false;
  std::jthread trickle([&] {
    for (int tick = 0; tick < 40 && !done; ++tick) {
      for (const auto& connection : slow)
        connection->Send(tick == 0 ? start : "X-Slow: 1\r\n");
      std::this_thread::sleep_for(300ms);
    }
  });
  std::this_thread::sleep_for(100ms);
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(statusOf("", 10s), refused);
  EXPECT_LT(std::chrono::steady_clock::now() - began, 8s);
  done = true;
}

TEST_F(HostServerTest, ADatabaseOfAnEarlierVersionIsBroughtUpToDateWithItsPlayers) {
  std::filesystem::create_directories(folder);
  Database(database, Schema).Run("INSERT INTO players (id, entity, created) VALUES ('P', 'E', 0)");
  PlayFabHost({.dataFolder = folder}, GameTitle());
  Database upgraded(database, Schema, SchemaUpgrades);
  EXPECT_EQ(upgraded.First<std::string>("SELECT entity FROM players WHERE id = 'P'"), "E");
  EXPECT_EQ(upgraded.First<int>("SELECT count(*) FROM daily_gifts"), 0);
  EXPECT_THAT([&] { Database(database, Schema); }, ThrowsMessage<DatabaseError>(HasSubstr("newer")));
}

TEST_F(HostServerTest, ADamagedOrNewerDatabaseIsRefusedAndLeftAlone) {
  PlayFabHost({.dataFolder = folder}, GameTitle());
  const std::string sound = Files::Read(database);
  constexpr size_t SchemaVersionByte = 63;
  constexpr size_t PageBytes = 4096;
  const std::map<std::string, std::string> files{
      {"newer", std::string(sound).replace(SchemaVersionByte, 1, "\x7F")},
      {"damaged", std::string(sound).replace(PageBytes, PageBytes, PageBytes, '\xA5')},
      {"not a database", std::string(2 * PageBytes, '?')}};
  for (const auto& [complaint, bytes] : files) {
    Files::Write(database, bytes);
    EXPECT_THAT([&] { PlayFabHost({.dataFolder = folder}, GameTitle()); },
                ThrowsMessage<DatabaseError>(HasSubstr(complaint)));
    EXPECT_TRUE(Files::Read(database) == bytes) << complaint;
  }
}

} // namespace
