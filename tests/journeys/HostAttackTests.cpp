#include "backend/models/ServerFunctions.h"
#include "engine/storage/Files.h"
#include "host/store/Player.h"
#include "support/Driver.h"
#include "support/HostClient.h"
#include "support/HostProcess.h"
#include "support/RawConnection.h"

#include <gmock/gmock.h>
#include <regex>

// A stranger who can reach the host's port, tried against the real host as it runs: from one address of this machine,
// with honest players on another.
namespace {

using namespace Engine;
using namespace Kivo4;
using namespace Sdk::PlayFab;
using namespace Testing;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* Stranger = "127.0.0.2";
constexpr const char* Honest = "127.0.0.1";

int64_t ResidentKiB(pid_t process) {
  const std::string status = Files::Read(fmt::format("/proc/{}/status", process));
  std::smatch found;
  return std::regex_search(status, found, std::regex(R"(VmRSS:\s+(\d+) kB)")) ? std::stoll(found[1]) : -1;
}

HostClient Named(const HostProcess& host, const std::string& name, const std::string& from) {
  HostClient client(host.url, name, from);
  client.Call(UpdateUserTitleDisplayNameRequest{name});
  return client;
}

class HostAttackTest : public testing::Test {
protected:
  const Driver driver;
  HostProcess host{driver.DataFolder()};
};

TEST_F(HostAttackTest, ABodyIsJudgedByItsHeadAndNoLengthFillsTheHostsMemory) {
  const int64_t before = ResidentKiB(host.Id());
  ASSERT_GT(before, 0);
  RawConnection flood(host.url, Stranger);
  flood.Send("PRI /Client/LoginWithCustomID HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4000000000\r\n\r\n");
  const std::string refusal = flood.StatusLine(1s);
  // Whatever it was told, the stranger sends what it announced, for a while.
  const std::string body(1 << 20, 'x');
  const auto end = Clock::now() + 4s;
  for (int sent = 0; sent < 512 && Clock::now() < end && flood.Send(body, 1s); ++sent) {
  }
  EXPECT_EQ(refusal, "HTTP/1.1 413 Payload Too Large");
  EXPECT_LT(ResidentKiB(host.Id()) - before, 32 * 1024) << "KiB more than at the start";

  const auto post = [](const std::string& framing) {
    return "POST /Client/LoginWithCustomID HTTP/1.1\r\nHost: 127.0.0.1\r\n" + framing + "\r\n\r\n";
  };
  const std::string tooLarge = "HTTP/1.1 413 Payload Too Large", bad = "HTTP/1.1 400 Bad Request";
  const std::pair<std::string, std::string> refusals[] = {
      {post("Content-Length: 4000000000"), tooLarge},
      {post("Content-Length: -5"), bad},
      {post("Content-Length: 12345678901234567890123"), bad},
      {post("Transfer-Encoding: chunked") + "zz\r\n", bad},
  };
  for (const auto& [request, expected] : refusals) {
    RawConnection connection(host.url, Stranger);
    connection.Send(request);
    EXPECT_EQ(connection.StatusLine(2s), expected) << request;
  }
}

TEST_F(HostAttackTest, HundredsOfIdleConnectionsFromAStrangerLeaveAnHonestLoginAnswered) {
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int connection = 0; connection < 300; ++connection)
    idle.push_back(std::make_unique<RawConnection>(host.url, Stranger));
  const auto began = Clock::now();
  const HostClient honest(host.url, "an honest device", Honest);
  EXPECT_LT(Clock::now() - began, 3s);
  EXPECT_FALSE(honest.Id().empty());
}

// A new account's client writes its records as it likes; only what the host itself counted may pay.
TEST_F(HostAttackTest, RecordsWrittenByANewAccountPayNoAdvertsAndNoQuests) {
  const HostClient stranger(host.url, "a new device", Stranger);
  UserSecondaryData secondary;
  secondary.GrimboAdsWatched = secondary.ToodlumAdsWatched = 99;
  // So that the quests written below count as today's.
  secondary.QuestGenerationTime = stranger.Call(GetTimeRequest{}).Time;
  using enum EDailyQuestID;
  const std::vector<DailyQuestsSettings> quests{{AdventureWith}, {AdventureIn}, {PlaceItemIn}, {CompleteAllQuests}};
  const UserDailyQuestData completed{.DailyQuests = quests, .DailyQuestsCompelted = std::vector<bool>(4, true)};
  stranger.Call(SetObjectsRequest{
      stranger.Entity(),
      {{Host::KeyOf<UserSecondaryData>, ToJson(secondary)}, {Host::KeyOf<UserDailyQuestData>, ToJson(completed)}}});

  for (const char* bean : {"Grimbo", "Toodlum"})
    EXPECT_NE(OutcomeOf([&] { stranger.Run<GrantItem>({.ItemId = bean, .Amount = 1}); }), PlayFabErrorCode::Success)
        << bean;
  stranger.Run<GetDailyQuests>();
  for (const DailyQuestsSettings& quest : quests)
    EXPECT_FALSE(stranger.Run<ClaimDailyQuestReward>({.QuestName = quest.QuestId}).RewardClaimed)
        << EnumName(quest.QuestId);
  EXPECT_EQ(stranger.Balance("CN"), 500);
  EXPECT_EQ(stranger.Balance("GM"), 50);
}

TEST_F(HostAttackTest, NamesThatLookLikeATakenOneAreRefused) {
  const HostClient stranger(host.url, "a new device", Stranger);
  for (const char* name : {"Robo\u00a0Runner", "\uff32\uff4f\uff42\uff4f Runner"})
    EXPECT_THAT(OutcomeOf([&] { stranger.Call(UpdateUserTitleDisplayNameRequest{name}); }),
                testing::AnyOf(PlayFabErrorCode::InvalidParams, PlayFabErrorCode::NameNotAvailable))
        << name;
  EXPECT_EQ(OutcomeOf([&] { stranger.Call(UpdateUserTitleDisplayNameRequest{"Robo Rider"}); }),
            PlayFabErrorCode::Success);
}

// A reader that gives up on a long line and goes on reading would take the next lines for a request of their own.
TEST_F(HostAttackTest, ARequestHiddenBehindALongHeaderLineIsNotServedAndItsConnectionEnds) {
  RawConnection connection(host.url, Stranger);
  connection.Send("GET /files/guess HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + std::string(9000, 'a') +
                  "\r\nGET /files/hidden HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  const std::string received = connection.Everything(2s);
  std::vector<std::string> statuses;
  for (size_t line = received.find("HTTP/1.1 "); line != std::string::npos; line = received.find("HTTP/1.1 ", line + 1))
    statuses.push_back(received.substr(line, received.find("\r\n", line) - line));
  EXPECT_THAT(statuses, testing::ElementsAre("HTTP/1.1 400 Bad Request"));
  EXPECT_TRUE(connection.IsClosed());
}

TEST_F(HostAttackTest, TwentyStrangersInvitationsLeaveAPlayerFreeToBefriendARealFriend) {
  const auto ask = [](const HostClient& client, EFriendTag action, const std::string& name) {
    return !client.Run<FriendshipRequest>({.FriendDisplayName = name, .RequestType = action}).IsRefusal();
  };
  const HostClient ann = Named(host, "Ann", Honest);
  const HostClient bob = Named(host, "Bob", Honest);
  // Throwaway accounts from a few addresses, each within its address's rate of new accounts.
  for (int fan = 0; fan < 20; ++fan)
    EXPECT_TRUE(ask(Named(host, fmt::format("Fan {}", fan), fmt::format("127.0.1.{}", fan / 5 + 1)),
                    EFriendTag::Requesting, "Ann"))
        << fan;
  EXPECT_TRUE(ask(ann, EFriendTag::Requesting, "Bob"));
  EXPECT_TRUE(ask(bob, EFriendTag::Accepting, "Ann"));
  std::vector<std::string> tags;
  for (const FriendInfo& entry : ann.Call(GetFriendsListRequest()).Friends)
    if (entry.TitleDisplayName == "Bob")
      tags = entry.Tags;
  EXPECT_THAT(tags, testing::Contains("FriendConfirmed"));
}

} // namespace
