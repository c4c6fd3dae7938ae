/*
 * Plays friendships, gifts and one-on-one challenges between players of one host, and checks what
 * both sides see and how many coins they end with. The helpers send one request and reduce its
 * answer to a bool or to short lines of text that can be compared as a list. Gifts and challenges
 * need a confirmed friendship, so those tests call Befriend first. A challenge then runs in a
 * fixed order: the attacking side starts and sends its score, the defending side does the same,
 * and the rewards follow.
 */
#include "host/HostFixture.h"

namespace {

using namespace Kivo4;
using namespace Sdk::PlayFab;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto Attacker = EOneVsOneRoleTag::Kivo4AttackerTag;
constexpr auto Defender = EOneVsOneRoleTag::Kivo4DefenderTag;
constexpr int WinnersCoins = 100;
constexpr int LosersCoins = 25;

bool Ask(const HostClient& client, EFriendTag action, const std::string& name) {
  return !client.Run<FriendshipRequest>({.FriendDisplayName = name, .RequestType = action}).IsRefusal();
}

// The first tag tells the part played by the friend listed, not by the list's owner: after Ann
// invites Bob, her list says "Bob Receiving" and his says "Ann Requesting".
std::vector<std::string> Friends(const HostClient& client) {
  std::vector<std::string> lines;
  for (const FriendInfo& entry : client.Call(GetFriendsListRequest()).Friends)
    lines.push_back(fmt::format("{} {}", entry.TitleDisplayName, fmt::join(entry.Tags, " ")));
  return lines;
}

// Sent without a score, this starts the player's side of the challenge. A second call with a score
// finishes it.
bool Send(const HostClient& client, EOneVsOneRoleTag role, const std::string& opponent, int score = -1) {
  return !client
              .Run<SetOneVsOneState>({.OpponentPlayfabMasterId = opponent, .OneVsOneTag = role, .AchievedScore = score})
              .IsRefusal();
}

// IsAttacker is sent as true even for a player who defended. Bob's claim is still paid as the
// loser's, so the role comes from the host's own record.
bool Claim(const HostClient& client, const std::string& opponent = {}) {
  return client.Run<ClaimOneVsOneReward>({.IsAttacker = true, .OpponentPlayfabMasterId = opponent}).RewardGranted;
}

// The attacking side's score comes first, whoever asks.
std::vector<std::string> Rows(const HostClient& client) {
  std::vector<std::string> rows;
  for (const auto& [opponent, row] : client.Run<GetAllOneVsOnes>().OneVsOneTags)
    rows.push_back(fmt::format("{}:{}", row.AttScore, row.DefScore));
  return rows;
}

class HostSocialTest : public HostFixture {
protected:
  // Two invitations that cross make a friendship, so neither side has to accept.
  void Befriend() { ASSERT_TRUE(Ask(ann, EFriendTag::Requesting, "Bob") && Ask(bob, EFriendTag::Requesting, "Ann")); }
  void AnnAttacks(int score) { ASSERT_TRUE(Send(ann, Attacker, bob.Id()) && Send(ann, Attacker, bob.Id(), score)); }

  HostClient bob = Join("Bob");
};

TEST_F(HostSocialTest, OnlyTheInvitedCanAccept) {
  EXPECT_FALSE(Ask(ann, EFriendTag::Requesting, "Ann"));
  EXPECT_FALSE(Ask(ann, EFriendTag::Requesting, "Nobody"));
  EXPECT_TRUE(Ask(ann, EFriendTag::Requesting, "Bob"));
  EXPECT_TRUE(Ask(ann, EFriendTag::Requesting, "Bob"));
  EXPECT_FALSE(Ask(ann, EFriendTag::Accepting, "Bob"));
  // An invitation still pending is not enough for a challenge.
  EXPECT_FALSE(Send(ann, Attacker, bob.Id()));
  EXPECT_THAT(Friends(ann), ElementsAre("Bob Receiving RequestPending"));
  EXPECT_THAT(Friends(bob), ElementsAre("Ann Requesting ReceivedRequest"));

  bob.Run("AcceptFriendRequest", {{"friendId", ann.Id()}});
  EXPECT_THAT(Friends(ann), ElementsAre("Bob Accepting FriendConfirmed"));
  EXPECT_TRUE(Ask(ann, EFriendTag::Revoking, "Bob"));
  EXPECT_THAT(Friends(bob), IsEmpty());
}

/// Anyone may invite, so invitations received are held apart from the twenty that the player chose.
TEST_F(HostSocialTest, AListHoldsTwentyChosenAndTwentyInvitationsReceived) {
  std::vector<HostClient> fans;
  for (int fan = 0; fan < 21; ++fan)
    EXPECT_TRUE(Ask(fans.emplace_back(Join(fmt::format("Fan {}", fan))), EFriendTag::Requesting, "Ann")) << fan;
  const auto list = Friends(ann);
  EXPECT_EQ(list.size(), 20u);
  EXPECT_EQ(list.front(), "Fan 1 Requesting ReceivedRequest") << "the oldest goes";
  EXPECT_THAT(Friends(fans[0]), IsEmpty());

  Befriend();
  // Bob already has one of the twenty places, so Fans 1 to 19 fill the rest and Fan 20 is refused
  // until one is given up.
  for (int fan = 1; fan < 20; ++fan)
    EXPECT_TRUE(Ask(ann, EFriendTag::Accepting, fmt::format("Fan {}", fan))) << fan;
  EXPECT_FALSE(Ask(ann, EFriendTag::Accepting, "Fan 20"));
  EXPECT_FALSE(Ask(ann, EFriendTag::Requesting, "Fan 0"));
  EXPECT_FALSE(Ask(fans[0], EFriendTag::Requesting, "Ann"));
  EXPECT_TRUE(Ask(ann, EFriendTag::Revoking, "Fan 3"));
  EXPECT_TRUE(Ask(ann, EFriendTag::Accepting, "Fan 20"));
}

TEST_F(HostSocialTest, AFriendGetsOneGiftADay) {
  const auto give = [&](int amount) {
    return !ann.Run<GiftUser>({.FriendDisplayName = "Bob", .GiftType = EReward::Coins, .GiftAmount = amount})
                .IsRefusal();
  };
  EXPECT_FALSE(give(10));
  Befriend();
  // Refused for its amount, and the refusal does not use up the day's gift, as the next line
  // shows.
  EXPECT_FALSE(give(101));
  EXPECT_TRUE(give(10));
  EXPECT_FALSE(give(10));
  PassHours(24);
  // Taken after the day has passed but before the second gift, so writing it back removes that
  // gift from the giver's own record.
  const auto before = host.Stored<UserSecondaryData>(ann.Id());
  EXPECT_TRUE(give(10));
  EXPECT_EQ(Coins(bob), 520);

  // Neither the giver's record from before the gift nor a new friendship renews it.
  for (int attempt = 0; attempt < 3; ++attempt) {
    Overwrite(ann, before);
    ASSERT_TRUE(Ask(ann, EFriendTag::Revoking, "Bob"));
    Befriend();
    EXPECT_FALSE(give(100));
  }
  EXPECT_EQ(Coins(bob), 520);
}

TEST_F(HostSocialTest, TheAttackerWinsATieAndEachSideIsPaidOnce) {
  Befriend();
  EXPECT_TRUE(Send(ann, Attacker, bob.Id()));
  EXPECT_THAT(Rows(ann), ElementsAre("0:0"));
  EXPECT_THAT(Rows(bob), ElementsAre("-1:0"));
  // Bob cannot defend before Ann's score is in, nor open a challenge of his own while hers is
  // running.
  EXPECT_FALSE(Send(bob, Defender, ann.Id()));
  EXPECT_FALSE(Send(bob, Attacker, ann.Id()));
  EXPECT_HOST_ERROR(Send(bob, Attacker, ann.Id(), 5), HardFailure);

  AnnAttacks(700);
  // The first score counts: the 9000 is ignored and the row still says 700 below. The same holds
  // for Bob's second score.
  Send(ann, Attacker, bob.Id(), 9000);
  EXPECT_FALSE(Send(ann, Attacker, bob.Id()));
  EXPECT_FALSE(Claim(ann, bob.Id()));
  EXPECT_TRUE(Send(bob, Defender, ann.Id()));
  Send(bob, Defender, ann.Id(), 700);
  Send(bob, Defender, ann.Id(), 9000);
  EXPECT_THAT(Rows(ann), ElementsAre("700:700"));

  EXPECT_TRUE(Claim(bob));
  EXPECT_FALSE(Claim(bob, ann.Id()));
  EXPECT_THAT(Rows(bob), IsEmpty());
  EXPECT_TRUE(Claim(ann, bob.Id()));
  EXPECT_FALSE(Claim(ann, bob.Id()));
  // With both sides paid, the pair is free for a new challenge.
  EXPECT_TRUE(Send(bob, Attacker, ann.Id()));
  EXPECT_EQ(Coins(ann), 500 + WinnersCoins);
  EXPECT_EQ(Coins(bob), 500 + LosersCoins);
}

TEST_F(HostSocialTest, ALosingAttackerIsPaidAtOnceAndUnfriendingPaysTheRest) {
  Befriend();
  AnnAttacks(0);
  Send(bob, Defender, ann.Id(), 2);
  EXPECT_EQ(Coins(ann), 500 + LosersCoins);
  // The score of 0 sent by Ann is kept as 1.
  EXPECT_THAT(Rows(ann), ElementsAre("1:2"));
  PassHours(24);
  // Ann was paid when she lost, so her row goes after a day, while Bob's stays because his reward
  // is still unclaimed.
  EXPECT_THAT(Rows(ann), IsEmpty());
  EXPECT_THAT(Rows(bob), ElementsAre("1:2"));

  Ask(ann, EFriendTag::Revoking, "Bob");
  EXPECT_THAT(Rows(bob), IsEmpty());
  // Ending the friendship pays Bob what he had not claimed but does not pay Ann a second time.
  EXPECT_EQ(Coins(ann), 500 + LosersCoins);
  EXPECT_EQ(Coins(bob), 500 + WinnersCoins);
}

TEST_F(HostSocialTest, ALapsedOrCancelledChallengePaysNothing) {
  Befriend();
  AnnAttacks(700);
  PassHours(24);
  EXPECT_HOST_ERROR(Send(bob, Defender, ann.Id(), 900), HardFailure);
  // A new challenge can start, so the lapsed one no longer stands in its way.
  AnnAttacks(700);
  EXPECT_TRUE(Send(bob, EOneVsOneRoleTag::Kivo4CancelTag, ann.Id()));
  EXPECT_THAT(Rows(ann), IsEmpty());
  // Both began with 500, so a sum of 1000 means that no reward was paid.
  EXPECT_EQ(Coins(ann) + Coins(bob), 1000);
}

TEST_F(HostSocialTest, ASimulatedPlayerAcceptsAndAnswers) {
  EXPECT_TRUE(Ask(ann, EFriendTag::Requesting, "robo pinto"));
  EXPECT_THAT(Friends(ann), ElementsAre("Robo Pinto Accepting FriendConfirmed"));
  const std::string pinto = ann.Call(GetAccountInfoRequest{.TitleDisplayName = "Robo Pinto"}).AccountInfo.PlayFabId;
  Send(ann, Attacker, pinto);
  Send(ann, Attacker, pinto, 800);
  // The simulated player has answered by the time the rows are read, without any call on its
  // behalf.
  EXPECT_THAT(Rows(ann), ElementsAre("800:700"));
  EXPECT_TRUE(Claim(ann, pinto));
}

} // namespace
