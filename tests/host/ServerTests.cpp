/*
 * Runs a real HTTP server on the loopback interface and talks to it over sockets, partly through
 * the PlayFab client library and partly through raw connections whose bytes the tests write
 * themselves. The fixture's login context is shared by the library calls, so a test logs in before
 * it asks for a player's data. Raw connections come from different 127.0.0.x addresses to stand
 * for different clients, since the server counts connections, body bytes and held answers by
 * address. The last two tests start no server and work on the host's database file.
 */
#include "engine/storage/Files.h"
#include "host/HostFixture.h"
#include "host/calls/FileTransfer.h"
#include "host/server/HttpServer.h"
#include "host/store/Schema.h"
#include "sdk/playfab/PlayFabApi.h"
#include "support/Driver.h"
#include "support/RawConnection.h"

#include "engine/net/Http.h"

#include <latch>
#include <thread>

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

// The server is built from the host, so the host must be declared first. Members are destroyed in
// reverse, which ends the server while its host still exists.
struct RunningHost {
  explicit RunningHost(const std::filesystem::path& folder, Title title = GameTitle(), ServerBounds bounds = {})
      : host({.dataFolder = folder, .server = bounds}, std::move(title)) {}

  PlayFabHost host;
  // Port 0 has the system pick a free port, so a test must take the address from server.Url().
  HttpServer server{host, "127.0.0.1", 0};
};

class HostServerTest : public testing::Test {
protected:
  /// The network takes real time, which the driver's clock does not.
  template <class T> T Await(Task<T> task) {
    // Real sleep lets the sockets get on with their work, and RunFrames then lets the waiting task
    // continue on this thread. Both are needed in every round.
    while (!task.IsDone()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      driver.RunFrames();
    }
    return task.Result();
  }

  // A new PlayFabApi is made for every call, but they share `context`, so what LogIn stores there
  // holds for the calls that follow.
  template <class Request> typename Request::Result Call(const RunningHost& running, Request request) {
    return Await(PlayFabApi({"A1B2C", running.server.Url()}, context).Call(std::move(request))).Result.value();
  }

  // The device id is the same every time, so the first login creates the player and one after a
  // restart must find that player again. The context is assigned through its pointer, so it stays
  // the same object.
  LoginResult LogIn(const RunningHost& running) {
    const LoginResult login = Call(running, LoginWithCustomIDRequest{{.CreateAccount = true}, "a secret device id"});
    *context = PlayFabAuthenticationContext(login);
    return login;
  }

  using Connections = std::vector<std::unique_ptr<RawConnection>>;

  // The connections are kept in the order they were opened, so an index is also an age:
  // ClosedOf(idle, 0, 292) asks about the oldest 292. They stay open on this side for as long as
  // the vector lives.
  static Connections Open(const RunningHost& running, int count, const char* from) {
    Connections connections;
    for (int connection = 0; connection < count; ++connection)
      connections.push_back(std::make_unique<RawConnection>(running.server.Url(), from));
    return connections;
  }

  // The 403 is the host's own answer to a file address it never gave out, so it shows that a new
  // connection was accepted and its request handled.
  static bool IsServed(const RunningHost& running, const char* from) {
    RawConnection connection(running.server.Url(), from);
    connection.Send("GET /files/guess HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    return connection.StatusLine(3s) == "HTTP/1.1 403 Forbidden";
  }

  /// How many of `count` connections from `first` the server has closed.
  static int64_t ClosedOf(const Connections& connections, size_t first, size_t count) {
    // Reading comes before the question, because a close by the server is only noticed by reading.
    // A connection that is still open costs its 10 ms.
    return std::ranges::count_if(std::span(connections).subspan(first, count), [](const auto& connection) {
      connection->Everything(10ms);
      return connection->IsClosed();
    });
  }

  // The initializers below build on each other, driver to folder to database, so this order must
  // stay.
  Driver driver;
  std::filesystem::path folder = driver.DataFolder() / "host";
  std::filesystem::path database = folder / "host.sqlite";
  std::shared_ptr<PlayFabAuthenticationContext> context = std::make_shared<PlayFabAuthenticationContext>();
};

TEST_F(HostServerTest, TheClientLibraryFindsEverythingAgainAfterARestart) {
  EntityKey entity;
  {
    // The end of this block destroys the server and the host, so whatever the second host knows
    // must have come from the data folder.
    const RunningHost first(folder);
    entity = *LogIn(first).EntityToken->Entity;
    EXPECT_THAT(Call(first, GetTitleDataRequest{{{"Versions"}}}).Data, testing::SizeIs(1));
    EXPECT_EQ(Call(first, GetCatalogItemsRequest{"1"}).Catalog.at(0).CustomData, R"({"unlock_process":"Progression"})");
    Call(first, SetObjectsRequest{entity, {{"Note", "kept"}}});
    // An upload takes three steps: ask for an address, PUT the bytes there, then finalize, after
    // which the file is listed for the entity.
    const auto upload = Call(first, InitiateFileUploadsRequest{entity, {"Diary"}}).UploadDetails.at(0);
    Await(Http::Fetch(HttpRequest::Put(upload.UploadUrl, "dear diary")));
    Call(first, FinalizeFileUploadsRequest{entity, {"Diary"}});
    Call(first, ExecuteFunctionRequest{"MinigameSessionCompleted",
                                       ParseJson(R"({"MinigameSessionCompleted": {"TotalSessionScore": 9000}})")});
    // Sent to the address already used for the diary. The 413 must leave the stored file as it
    // was, which the download after the restart confirms.
    EXPECT_EQ(Await(Http::Send(HttpRequest::Put(upload.UploadUrl, std::string(2 * LargestFile, 'x')))).status, 413);
  }
  // This must run before the next login, while the context still holds the ticket and token that
  // the first host gave out.
  for (const std::string& secret :
       {std::string("a secret device id"), context->ClientSessionTicket, context->EntityToken})
    EXPECT_THAT(Files::Read(database), Not(HasSubstr(secret)));

  const RunningHost second(folder);
  // No login has been made with the second host yet, so this call carries the first host's token
  // and also shows that a session outlives a restart.
  EXPECT_EQ(Call(second, GetObjectsRequest{entity}).Objects.at("Note").DataObject, "kept");
  EXPECT_FALSE(LogIn(second).NewlyCreated);
  EXPECT_EQ(
      Await(Http::Fetch(HttpRequest::Get(Call(second, GetFilesRequest{entity}).Metadata.at("Diary").DownloadUrl))),
      "dear diary");
  // A new player has 500 coins, so 900 of these came from the session completed before the
  // restart.
  EXPECT_EQ(Call(second, GetUserInventoryRequest()).VirtualCurrency.at("CN"), 1400);
  const auto board = Call(second, GetLeaderboardRequest{"GlobalHighScore", 0, 100}).Leaderboard;
  // The board holds the simulated players and the one real player. The request asks for at most
  // 100 rows, so the title must have fewer than 100 simulated players for this to hold.
  EXPECT_EQ(board.size(), GameTitle().simulatedPlayers.size() + 1);
  EXPECT_EQ(board.at(0).PlayFabId, context->PlayFabId);
}

TEST_F(HostServerTest, OfEightPurchasesAtOnceWithCoinsForOneExactlyOneIsPaid) {
  constexpr int Buyers = 8;
  Title title = GameTitle();
  auto& items = title.world[0]->Areas[0]->AreaItems;
  // Eight different items at 300 coins each replace the area's own, so a purchase can fail for
  // lack of coins but not because the same item was bought before.
  items.clear();
  for (int item = 0; item < Buyers; ++item)
    items.push_back(std::make_shared<AreaItemSettings>(std::to_string(item), 300));
  // The title is copied here, not moved, because `items` refers into it and is still used below.
  const RunningHost running(folder, title);

  std::atomic<int> paid = 0;
  // Holds the threads until all eight have arrived, so that the purchases overlap. The clients are
  // built in the captures, on this thread, before that.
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
  // Destroying a jthread joins it, so `paid` has its final value from here on.
  buyers.clear();
  EXPECT_EQ(paid, 1);
  // 500 coins less one item at 300. Two payments could not both be covered.
  EXPECT_EQ(HostClient(running.server.Url(), "Ann").Balance("CN"), 200);
}

TEST_F(HostServerTest, AHeadTooLargeOrTooSlowEndsItsConnectionAndOthersAreServed) {
  const RunningHost running(folder);
  const std::string start = "GET /files/guess HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  // `start` has no blank line at its end. The "\r\n" added after the headers is what completes the
  // head.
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
  // Thirty lines of about 412 bytes, some 12 KB, still pass. The next two go over one limit each:
  // 100 lines come to only about 2 KB, and 40 lines of 1000 to about 40 KB.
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
  // Declared after `slow` and `done`, so it is joined before they are destroyed, also when the
  // test ends early.
  std::jthread trickle([&] {
    for (int tick = 0; tick < 40 && !done; ++tick) {
      // The first tick sends the start of a head and later ones a header line each. The blank line
      // never comes, so these heads are never complete.
      for (const auto& connection : slow)
        connection->Send(tick == 0 ? start : "X-Slow: 1\r\n");
      std::this_thread::sleep_for(300ms);
    }
  });
  // Gives the first tick time to go out, so that the slow senders are there before the whole
  // request.
  std::this_thread::sleep_for(100ms);
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(statusOf("", 10s), refused);
  // The senders can go on for 40 ticks of 300 ms, which is 12 s, so an answer within 8 s cannot be
  // due to their having stopped.
  EXPECT_LT(std::chrono::steady_clock::now() - began, 8s);
  done = true;
}

// A stranger's body is refused by its head, whatever its method, so that it is never read into memory.
TEST_F(HostServerTest, ABodyOverItsLimitOrOfBadFramingIsRefusedUnreadAndEndsItsConnection) {
  const RunningHost running(folder);
  const std::string call = "/Client/LoginWithCustomID";
  const std::string upload = std::string(FileTransferPath) + "guess";
  const auto head = [](const std::string& method, const std::string& path, const std::string& framing) {
    return fmt::format("{} {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}\r\n\r\n", method, path, framing);
  };
  const std::string tooLarge = "HTTP/1.1 413 Payload Too Large", bad = "HTTP/1.1 400 Bad Request";
  // No announced body is sent, at most the line with a chunk's size, so an answer shows that the
  // server did not wait for one. The limits are tried at + 2 because + 1 is still let through, as
  // the end of the test shows. The 23-digit length does not fit in 64 bits.
  const std::vector<std::pair<std::string, std::string>> refusals{
      {head("PRI", call, "Content-Length: 4000000000"), tooLarge},
      {head("GET", call, "Content-Length: 4000000000"), tooLarge},
      {head("POST", call, fmt::format("Content-Length: {}", LargestCall + 2)), tooLarge},
      {head("PUT", upload, fmt::format("Content-Length: {}", LargestFile + 2)), tooLarge},
      {head("POST", call, "Content-Length: -5"), bad},
      {head("POST", call, "Content-Length: 12345678901234567890123"), bad},
      {head("POST", call, "Transfer-Encoding: chunked") + "zz\r\n", bad},
      {head("POST", call, std::string(SessionTicketHeader) + ": a\nb"), bad},
      {head("POST", call, "Transfer-Encoding: chunked") + fmt::format("{:x}\r\n", LargestCall + 2), tooLarge},
  };
  for (const auto& [request, refusal] : refusals) {
    RawConnection connection(running.server.Url(), "127.0.0.2");
    connection.Send(request);
    const std::string answer = connection.Everything(2s);
    EXPECT_EQ(answer.substr(0, answer.find("\r\n")), refusal) << request.substr(0, 200);
    // The connection must end, or body bytes arriving later would be read as the next request.
    EXPECT_TRUE(connection.IsClosed()) << request.substr(0, 200);
  }
  // The largest body that the host may be sent still reaches it, to be told why it is too large.
  RawConnection largest(running.server.Url());
  largest.Send(head("PUT", upload, fmt::format("Content-Length: {}", LargestFile + 1)) +
               std::string(LargestFile + 1, 'x'));
  // A 400 here is the host's answer. A refusal by the server itself would have been 413.
  EXPECT_EQ(largest.StatusLine(5s), "HTTP/1.1 400 Bad Request");
}

TEST_F(HostServerTest, IdleConnectionsOfOneAddressGiveWayOldestFirstAndOthersAreServed) {
  // The long idle time and the high rate keep those two rules out of the way, so that only the
  // numbers of connections decide what is closed.
  const RunningHost running(
      folder, GameTitle(),
      {.idleTime = 30s, .mostConnectionsPerAddress = 8, .mostConnections = 12, .connectionsPerSecondPerAddress = 1000});
  const auto idle = Open(running, 300, "127.0.0.2");
  EXPECT_TRUE(IsServed(running, "127.0.0.1"));
  // 300 were opened and 8 may stay, so the oldest 292 have gone and the newest 8 are left.
  EXPECT_EQ(ClosedOf(idle, 0, 292), 292);
  EXPECT_EQ(ClosedOf(idle, 292, 8), 0);

  // When all are taken, the oldest idle connection goes, whichever address it came from.
  std::this_thread::sleep_for(100ms);
  const auto others = Open(running, 6, "127.0.0.3");
  EXPECT_TRUE(IsServed(running, "127.0.0.1"));
  // 8 idle ones, 6 others and the one that IsServed opens make 15. With 12 allowed, 3 must go, and
  // the oldest are those of 127.0.0.2.
  EXPECT_EQ(ClosedOf(idle, 292, 8), 3);
  EXPECT_EQ(ClosedOf(others, 0, 6), 0);
}

TEST_F(HostServerTest, AnAddressThatOpensConnectionsFasterThanItMayHasTheNewOnesClosed) {
  const RunningHost running(folder, GameTitle(), {.idleTime = 30s, .connectionsPerSecondPerAddress = 20});
  const auto opened = Open(running, 200, "127.0.0.2");
  EXPECT_TRUE(IsServed(running, "127.0.0.1"));
  // The first 64, as many as an address may hold, stay but for the few that made room for one let in as it refilled.
  EXPECT_LT(ClosedOf(opened, 0, 64), 16);
  // Of these 136, up to 36 may have been let in, which at 20 a second is what 1.8 s of opening
  // would allow.
  EXPECT_GE(ClosedOf(opened, 64, 136), 100);
}

TEST_F(HostServerTest, BodiesFromOneAddressWaitForItsAllowanceAndOthersAreServedMeanwhile) {
  constexpr size_t Largest = LargestFile + 1;
  // The allowance is one largest body and refills by a quarter of it each second. The request time
  // is long enough that a body kept waiting is not cut off first.
  const RunningHost running(
      folder, GameTitle(),
      {.mostBodyBytesPerAddress = Largest, .bodyBytesPerSecondPerAddress = Largest / 4, .requestTime = 20s});
  const std::string upload = fmt::format("PUT {}guess HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}",
                                         FileTransferPath, Largest, std::string(Largest, 'x'));
  const std::string tooLarge = "HTTP/1.1 400 Bad Request";
  // The address may send its whole allowance at once, and overspend it once.
  std::vector<std::unique_ptr<RawConnection>> stranger;
  std::vector<std::jthread> sending;
  for (int body = 0; body < 3; ++body) {
    stranger.push_back(std::make_unique<RawConnection>(running.server.Url(), "127.0.0.2"));
    // Sending needs its own thread, since a body that the server is not reading yet can block its
    // sender. The pointer is captured by value because stranger.back() changes with the next
    // round.
    sending.emplace_back([&, connection = stranger.back().get()] { connection->Send(upload); });
    EXPECT_EQ(stranger.back()->StatusLine(body < 2 ? 10s : 1s), body < 2 ? tooLarge : "") << body;
  }
  RawConnection other(running.server.Url());
  other.Send(upload);
  EXPECT_EQ(other.StatusLine(5s), tooLarge);
  // The second body left the address owing up to one whole body, which takes about 4 s to refill,
  // so the third is answered well within 10 s.
  EXPECT_EQ(stranger.back()->StatusLine(10s), tooLarge) << "once the address has waited out what it owed";
}

// An answer waits in memory until its client has taken it, so that slow readers of large files could fill it.
TEST_F(HostServerTest, LargeAnswersHeldForSlowReadersOfOneAddressAreBoundedByItsAllowance) {
  const RunningHost running(folder);
  const EntityKey entity = *LogIn(running).EntityToken->Entity;
  const auto upload = Call(running, InitiateFileUploadsRequest{entity, {"Large"}}).UploadDetails.at(0);
  Await(Http::Fetch(HttpRequest::Put(upload.UploadUrl, std::string(LargestFile, 'x'))));
  Call(running, FinalizeFileUploadsRequest{entity, {"Large"}});
  const std::string address = Call(running, GetFilesRequest{entity}).Metadata.at("Large").DownloadUrl;
  const std::string get =
      fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", address.substr(address.find('/', 8)));

  // Two such answers fit the address's allowance; the third is refused rather than held.
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (const char* status : {"HTTP/1.1 200 OK", "HTTP/1.1 200 OK", "HTTP/1.1 503 Service Unavailable"}) {
    slow.push_back(std::make_unique<RawConnection>(running.server.Url(), "127.0.0.2", 2048));
    // Only the status line is waited for. The rest of the answer is left untaken, so the server
    // has to go on holding it.
    slow.back()->Send(get);
    EXPECT_EQ(slow.back()->StatusLine(2s), status) << slow.size();
  }
  RawConnection other(running.server.Url());
  other.Send(get);
  EXPECT_EQ(other.StatusLine(2s), "HTTP/1.1 200 OK");
  // What a reader held is free again once it has gone.
  slow.front().reset();
  // The server has to notice that the reader has gone before it can free that answer, so the next
  // request waits a little.
  std::this_thread::sleep_for(200ms);
  RawConnection next(running.server.Url(), "127.0.0.2");
  next.Send(get);
  EXPECT_EQ(next.StatusLine(2s), "HTTP/1.1 200 OK");
}

// An answer to HEAD has the headers of one to GET and no body, or its client would read the body as the next answer.
TEST_F(HostServerTest, AnAnswerToHeadEndsWithItsHeadersAndTheNextFollows) {
  const RunningHost running(folder);
  RawConnection connection(running.server.Url());
  // Both requests go out in one write, so a body sent after the first answer would stand where the
  // second answer is expected.
  connection.Send(
      "HEAD /files/guess HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\nGET /files/guess HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  const std::string answers = connection.Everything(500ms);
  const size_t headEnd = answers.find("\r\n\r\n");
  ASSERT_NE(headEnd, std::string::npos);
  EXPECT_THAT(answers.substr(0, headEnd), HasSubstr("Content-Length: "));
  // The 4 skips the blank line that ends the headers, and 22 is the length of the expected status
  // line.
  EXPECT_EQ(answers.substr(headEnd + 4, 22), "HTTP/1.1 403 Forbidden");
}

// A head that the server cannot read whole must not leave the rest of it to be read as further requests.
TEST_F(HostServerTest, AHeadIsReadWholeOrRefusedWithItsConnection) {
  const RunningHost running(folder);
  const std::string start = "GET /files/guess HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  const std::string hidden = "GET /files/hidden HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  // Returns the status line of every answer and whether the connection was closed. If the rest of
  // a refused head were read as a request, `hidden` would add a second status line.
  const auto answers = [&](const std::string& request) {
    RawConnection connection(running.server.Url(), "127.0.0.2");
    connection.Send(request);
    // Within the time that an idle connection is kept.
    const std::string received = connection.Everything(1s);
    std::vector<std::string> statuses;
    for (size_t line = received.find("HTTP/1.1 "); line != std::string::npos;
         line = received.find("HTTP/1.1 ", line + 1))
      statuses.push_back(received.substr(line, received.find("\r\n", line) - line));
    return std::pair(statuses, connection.IsClosed());
  };
  std::string lines;
  // Seventy short lines come to about 1 KB, so it is their number that gets them refused and not
  // their size.
  for (int line = 0; line < 70; ++line)
    lines += fmt::format("X-Line-{}: a\r\n", line);
  // A long line, with what would be a request where a reader of short lines would break it.
  const std::string longLine = "X-Pad: " + std::string(8192 - 7, 'a') + hidden.substr(0, hidden.find("\r\n") + 2);
  using Answers = std::pair<std::vector<std::string>, bool>;
  const std::string tooLarge = "HTTP/1.1 431 Request Header Fields Too Large";
  // The name takes 7 bytes and the padding 8185, so the hidden request line starts exactly 8192
  // bytes into the header line. One answer and an open connection show that it was read as part of
  // that header.
  EXPECT_EQ(answers(start + longLine + "\r\n"), Answers({"HTTP/1.1 403 Forbidden"}, false));
  EXPECT_EQ(answers(start + "X-Pad: " + std::string(20'000, 'a') + "\r\n\r\n" + hidden), Answers({tooLarge}, true));
  EXPECT_EQ(answers(start + lines + "\r\n" + hidden), Answers({tooLarge}, true));
  EXPECT_EQ(answers(start + "Bad line\r\n\r\n" + hidden), Answers({"HTTP/1.1 400 Bad Request"}, true));
}

TEST_F(HostServerTest, ADatabaseOfAnEarlierVersionIsBroughtUpToDateWithItsPlayers) {
  std::filesystem::create_directories(folder);
  // Schema without SchemaUpgrades makes a database of the first version. The temporary is gone at
  // the end of the statement, before the host opens the file.
  Database(database, Schema).Run("INSERT INTO players (id, entity, created) VALUES ('P', 'E', 0)");
  PlayFabHost({.dataFolder = folder}, GameTitle());
  Database upgraded(database, Schema, SchemaUpgrades);
  EXPECT_EQ(upgraded.First<std::string>("SELECT entity FROM players WHERE id = 'P'"), "E");
  EXPECT_EQ(upgraded.First<int>("SELECT count(*) FROM daily_gifts"), 0);
  // Opened without the upgrades, the code knows only the first version, so the upgraded file
  // counts as newer and is refused.
  EXPECT_THAT([&] { Database(database, Schema); }, ThrowsMessage<DatabaseError>(HasSubstr("newer")));
}

TEST_F(HostServerTest, ADamagedOrNewerDatabaseIsRefusedAndLeftAlone) {
  PlayFabHost({.dataFolder = folder}, GameTitle());
  const std::string sound = Files::Read(database);
  // SQLite keeps the user version as a big-endian number in bytes 60 to 63 of the file, so this is
  // its lowest byte.
  constexpr size_t SchemaVersionByte = 63;
  constexpr size_t PageBytes = 4096;
  // Each key is also text that the error must contain. The damage fills the second page and leaves
  // the first, with SQLite's header, as it was, so that file still looks like a database.
  const std::map<std::string, std::string> files{
      {"newer", std::string(sound).replace(SchemaVersionByte, 1, "\x7F")},
      {"damaged", std::string(sound).replace(PageBytes, PageBytes, PageBytes, '\xA5')},
      {"not a database", std::string(2 * PageBytes, '?')}};
  for (const auto& [complaint, bytes] : files) {
    Files::Write(database, bytes);
    EXPECT_THAT([&] { PlayFabHost({.dataFolder = folder}, GameTitle()); },
                ThrowsMessage<DatabaseError>(HasSubstr(complaint)));
    // Compared inside EXPECT_TRUE so that a failure prints the complaint and not two whole files.
    EXPECT_TRUE(Files::Read(database) == bytes) << complaint;
  }
}

} // namespace
