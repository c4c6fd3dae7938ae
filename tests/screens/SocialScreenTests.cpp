/*
 * Plays the social screen as one player against a backend host that also serves the other players,
 * each on a device of its own. The Social fixture builds up state in stages: a known player, one
 * who has sent an invitation, one who is a friend, and then challenges with scores from either
 * side. That state is laid on the host before the screen first opens, so the lists are read with
 * it in place. The checks look at what the screen shows and at what the host has stored, counted
 * or paid.
 */
#include "engine/canvas/InputField.h"
#include "screens/features/social/OneVsOneEntryUI.h"
#include "screens/features/social/PNL_Social.h"
#include "support/HostClient.h"
#include "support/ScreenTest.h"

using namespace Engine;
using namespace Kivo4;
using namespace Testing;
using testing::ElementsAre;
using Role = EOneVsOneRoleTag;

namespace {

struct Social : ScreenTest {
  // Inviter and Friend address Alice#111, so a test that starts under another name can use Player
  // but not those two.
  explicit Social(std::string name = "Alice#111") : ScreenTest("PNL_Social", {.name = std::move(name)}) {}

  HostClient Player(const std::string& name) {
    HostClient other(host->Host(), "device of " + name);
    host->Prepare(other.Id(), {.name = name, .equippedBean = "Wozzle"});
    return other;
  }
  HostClient Inviter(const std::string& name) {
    const HostClient other = Player(name);
    other.Run<FriendshipRequest>({.FriendDisplayName = "Alice#111", .RequestType = EFriendTag::Requesting});
    return other;
  }
  // Friendship takes two calls in this order: the other player asks, then the tested player
  // accepts by name.
  HostClient Friend(const std::string& name) {
    const HostClient other = Inviter(name);
    Await(ServerService::Execute<FriendshipRequest>({.FriendDisplayName = name, .RequestType = EFriendTag::Accepting}));
    return other;
  }

  // The tested player attacks. The first call, with -1, leaves the score open and the second gives
  // it; with 800 the host receives -1 and then 800.
  void Attack(const HostClient& opponent, int score) {
    for (const int sent : {-1, score})
      Await(ServerService::Execute<SetOneVsOneState>(
          {.OpponentPlayfabMasterId = opponent.Id(), .OneVsOneTag = Role::Kivo4AttackerTag, .AchievedScore = sent}));
  }
  void PlayAs(const HostClient& opponent, Role role, int score) {
    for (const int sent : {-1, score})
      opponent.Run<SetOneVsOneState>(
          {.OpponentPlayfabMasterId = host->PlayerId(), .OneVsOneTag = role, .AchievedScore = sent});
  }

  void Fill(std::string_view field, std::string text) { Get<InputField>(field)->SetText(std::move(text)); }
};

TEST(SocialScreen, AsksForANameFirstAndKeepsAskingUntilOneIsTaken) {
  Social game("");
  game.Player("Taken#123");
  game.Open("Social");
  game.Tap("CloseCard");
  EXPECT_EQ(game.result, "Cancel");

  game.Open("Social");
  game.SaveScreenshot("social-name");
  for (const auto& [name, complaint] : {std::pair{"", "type a name"}, {"Taken#123", "not allowed"}}) {
    game.Fill("NameField", name);
    game.Tap("Save");
    game.WaitForText(complaint);
    game.Tap("Error/OK");
    EXPECT_TRUE(game.TryFind("UserProfileCard"));
  }

  game.Tap("NameField");
  game.Type("Bob");
  game.Tap("Save");
  game.WaitForText("No friends yet");
  EXPECT_FALSE(game.TryFind("UserProfileCard"));
  // The pattern has to fit the whole text, so three digits are added to Bob and nothing of the
  // refused names is left over.
  EXPECT_THAT(game.TextOf("UserName"), testing::MatchesRegex("Bob#[0-9]{3}"));
}

TEST(SocialScreen, InvitesAPlayerAndSaysWhyNot) {
  Social game;
  game.Player("Bob#222");
  game.Inviter("Cleo#333");
  game.Open("Social");
  // For a player who can be invited the answer is an offer, and only a second tap on Search sends
  // the invitation.
  const auto search = [&](const char* name, const char* answer) {
    game.Fill("SearchField", name);
    game.Tap("Search");
    game.WaitForText(answer);
  };
  game.Tap("ToAddFriend");
  search("", "Insert a user name");
  search("Nobody", "User not found");
  search("Cleo#333", "User cannot be invited again");
  search("Bob#222", "Send Invite");
  game.SaveScreenshot("social-add");

  game.Refuse("FriendshipRequest");
  game.Tap("Search");
  game.WaitForText("could not be sent");
  game.host->intercept = {};
  // Bob's row stands among the requests even after the failed answer, and it has to be revoked
  // before the search offers him again.
  game.Tap("ToRequests");
  game.Tap("Cloned-Bob#222/Revoke");
  game.WaitUntilGone("Cloned-Bob#222");

  game.Tap("ToAddFriend");
  search("Bob#222", "Send Invite");
  game.Tap("Search");
  game.WaitFor("RequestsTab/Cloned-Bob#222");
  game.RunFor(0.5);
  EXPECT_THAT(game.VisibleTexts("RequestsTab"), ElementsAre("Bob#222", "Waiting for your friend to accept", "Cancel",
                                                            "Cleo#333", "Wants to be your friend", "Reject"));
  game.SaveScreenshot("social-requests");
}

TEST(SocialScreen, InvitationsReceivedLeaveRoomToInvite) {
  Social game;
  game.Player("Bob#222");
  for (int fan = 0; fan < 20; ++fan)
    game.Inviter(fmt::format("Fan#{}", 100 + fan));
  game.Open("Social");
  game.Tap("ToAddFriend");
  game.Fill("SearchField", "Bob#222");
  game.Tap("Search");
  game.WaitForText("Send Invite");
  game.Tap("Search");
  game.WaitFor("RequestsTab/Cloned-Bob#222");
  game.RunFor(0.5);
  game.SaveScreenshot("social-requests-received");
}

// The name begins with an opening bold tag and has to come out letter for letter. It holds no
// slash, because the paths that find its row are split there.
TEST(SocialScreen, AcceptsAndRemovesAFriendWhoseNameIsNoMarkup) {
  Social game;
  game.Inviter("<b>WWWWWWWWWWWWWWWWWW#222");
  game.Open("Social");
  EXPECT_EQ(game.TextOf("RequestsBadge"), "1");
  game.Tap("ToRequests");
  game.Tap("Accept");
  game.WaitFor("FriendsTab/Name");
  EXPECT_FALSE(game.TryFind("RequestsBadge"));
  EXPECT_EQ(game.TextOf("FriendsTab/Name"), "<b>WWWWWWWWWWWWWWWWWW#222");

  game.Tap("FriendsTab/Cloned-<b>WWWWWWWWWWWWWWWWWW#222");
  game.RunFor(0.5);
  game.SaveScreenshot("social-friend");
  game.Tap("FriendProfileCard/Remove");
  game.Tap("FriendProfileCard/CloseCard");
  game.Tap("ToFriends");
  game.WaitForText("No friends yet");
}

TEST(SocialScreen, OnlyTheNewestRebuildShows) {
  Social game;
  game.Attack(game.Friend("Bob#222"), 800);
  game.Open("Social");
  const auto social = PNL_Social::Get();
  // No frame runs between these calls, so the second rebuild of each list begins in the same frame
  // as the first. FindAll counts the rows, where TryFind would hide a double.
  for (int i = 0; i < 2; ++i) {
    social->ShowFriendsTab();
    social->RefreshOneVsOneList();
  }
  game.RunFor(1);
  EXPECT_EQ(game.FindAll("FriendsTab/Cloned-Bob#222").size(), 1u);
  EXPECT_EQ(game.FindAll("OneVsOneTab/Cloned-Bob#222").size(), 1u);

  // The friends tab is asked for and left at once; a late result must not bring it back over the
  // tab chosen last.
  social->ShowFriendsTab();
  social->ShowAddFriendTab();
  game.RunFor(1);
  EXPECT_FALSE(game.TryFind("FriendsTab"));
}

TEST(SocialScreen, ChallengeRowsTellWhoseTurnItIsAndWhoWon) {
  Social game;
  game.Attack(game.Friend("Bob#222"), 800);
  game.PlayAs(game.Friend("WWWWWWWWWWWWWWWWWWWWW#333"), Role::Kivo4AttackerTag, 1200);
  game.Open("Social");
  game.SaveScreenshot("social");
  EXPECT_THAT(game.TextOf("Cloned-Bob#222/Timer"), testing::StartsWith("23H :59M :5"));

  const auto row = game.Get<OneVsOneEntryUI>("OneVsOneTab/Cloned-Bob#222");
  const auto bob = row->FriendInfo();
  // The player's own score comes first, and a score not yet there shows as question marks. A tie
  // goes to the attacker: with 900 against 900 the defender has lost and the attacker can claim,
  // and it takes 901 to win the defence. An attack of -1 has not been played yet, so there is
  // nothing to answer. The backslashes keep two question marks and a slash from being read as a
  // trigraph.
  const struct {
    bool attacking;
    int attack, defence;
    std::vector<std::string> texts;
  } cases[] = {{false, 1200, 0, {"Your Turn", "?\?\?/1200", "Play"}},
               {false, -1, 0, {"Their Turn"}},
               {false, 900, 901, {"You won", "901/900", "Claim"}},
               {false, 900, 900, {"You lost", "900/900"}},
               {true, 900, 900, {"You won", "900/900", "Claim"}},
               {true, 500, 700, {"You lost", "500/700"}},
               {true, 800, 0, {"Their Turn", "800/?\?\?"}}};
  for (auto [attacking, attack, defence, texts] : cases) {
    row->Bind(bob, {attacking ? game.host->PlayerId() : bob.FriendPlayFabId, attack, defence});
    texts.insert(texts.begin(), "Bob#222");
    EXPECT_EQ(game.VisibleTexts("OneVsOneTab/Cloned-Bob#222"), texts);
  }
}

TEST(SocialScreen, AWonChallengePaysOnceAndARefusedClaimShowsNoReward) {
  Social game;
  const HostClient bob = game.Friend("Bob#222");
  const HostClient cleo = game.Friend("Cleo#333");
  for (const HostClient& opponent : {bob, cleo}) {
    game.Attack(opponent, 900);
    game.PlayAs(opponent, Role::Kivo4DefenderTag, 900);
  }
  const int coins = game.host->Coins();
  game.Open("Social");
  game.SaveScreenshot("social-won");

  // The point is taken once because the button may be gone by the second tap; TapAt presses there
  // without looking for it, as a quick double tap would.
  const Vec2 claim = game.CenterOf("Cloned-Bob#222/Claim");
  game.TapAt(claim);
  game.TapAt(claim);
  game.WaitUntilGone("Cloned-Bob#222/Claim");
  EXPECT_EQ(game.CallsOf("ClaimOneVsOneReward"), 1);
  EXPECT_EQ(ServerService::User()->Currency().Coins(), coins + 100);

  game.Refuse("ClaimOneVsOneReward");
  game.Tap("Cloned-Cleo#333/Claim");
  game.WaitUntilGone("Cloned-Cleo#333/Claim");
  EXPECT_THAT(game.rewardsShown, ElementsAre("One Vs One Won"));
}

TEST(SocialScreen, AChallengeThatCannotStartLeavesTheScreenOpen) {
  Social game;
  const HostClient bob = game.Friend("Bob#222");
  game.PlayAs(bob, Role::Kivo4AttackerTag, 1200);
  game.Open("Social");

  game.Tap("Respond");
  // Each turn runs 0.95 s, so the looks fall at about 0.45, 1.4 and 2.35 s, inside the seconds
  // labelled 3, 2 and 1. Bob withdraws in the last of them, after the check that nothing has been
  // sent, so the challenge is gone when the countdown ends.
  for (const char* left : {"3", "2", "1"}) {
    game.RunFor(0.45);
    EXPECT_EQ(game.TextOf("Seconds"), left);
    EXPECT_EQ(game.CallsOf("SetOneVsOneState"), 0);
    if (*left == '1')
      bob.Run<SetOneVsOneState>(
          {.OpponentPlayfabMasterId = game.host->PlayerId(), .OneVsOneTag = Role::Kivo4CancelTag});
    game.RunFor(0.5);
  }
  game.SaveScreenshot("social-countdown");
  game.Tap("Error/OK");
  game.WaitForText("No challenges yet");
  EXPECT_FALSE(game.TryFind("ChallengeCountdown"));
  EXPECT_EQ(game.result, "");
}

TEST(SocialScreen, AChallengeFromTheCardIsPlayedInOrderAndWaitsForItsAnswer) {
  Social game;
  const HostClient bob = game.Friend("Bob#222");
  game.Open("Social");
  game.Tap("FriendsTab/Cloned-Bob#222");
  game.Tap("FriendProfileCard/Challenge");
  game.WaitUntilGone("PNL_Social");
  for (const char* minigame : {"OneVsOne1", "OneVsOne2", "OneVsOne3"})
    EXPECT_EQ(game.WinRound(100), minigame);
  game.Await(game.Session().SendOneVsOneResultToBackend());
  EXPECT_EQ(bob.Run<GetAllOneVsOnes>().OneVsOneTags[game.host->PlayerId()].AttScore, 300);
}

TEST(SocialScreen, ADefenderMustBeatTheAttackAndIsPaidOnce) {
  // The attack stands at 500: 501 beats it and pays 100 coins, while 500 ties and so loses, for
  // 25. After that the screen has nothing left to claim or to answer.
  for (const auto& [score, verdict, prize] : {std::tuple{501, "One Vs One Won", 100}, {500, "One Vs One Lost", 25}}) {
    Social game;
    game.PlayAs(game.Friend("Bob#222"), Role::Kivo4AttackerTag, 500);
    const int coins = game.host->Coins();
    game.Open("Social");
    game.Tap("Respond");
    game.WaitUntilGone("PNL_Social");
    EXPECT_EQ(game.WinRound(score), "OneVsOne1");
    game.Await(game.Session().SendOneVsOneResultToBackend());
    EXPECT_THAT(game.rewardsShown, ElementsAre(verdict));
    EXPECT_EQ(game.host->Coins(), coins + prize);

    game.Open("Social");
    EXPECT_FALSE(game.TryFind("Claim") || game.TryFind("ChallengeCountdown"));
  }
}

TEST(SocialScreen, ADefenderWhoseResultOrClaimIsRefusedIsShownNoReward) {
  for (const std::string refused : {"SetOneVsOneState", "ClaimOneVsOneReward"}) {
    Social game;
    game.PlayAs(game.Friend("Bob#222"), Role::Kivo4AttackerTag, 500);
    game.Open("Social");
    game.Tap("Respond");
    game.WaitUntilGone("PNL_Social");
    game.WinRound(501);
    // Refused only after the round, so that the calls which start the challenge still pass. If the
    // result is refused, no claim may follow; if the claim is refused, it was sent once but shows
    // no reward.
    game.Refuse(refused);
    game.Await(game.Session().SendOneVsOneResultToBackend());
    EXPECT_THAT(game.rewardsShown, testing::IsEmpty()) << refused;
    EXPECT_EQ(game.CallsOf("ClaimOneVsOneReward"), refused == "ClaimOneVsOneReward" ? 1 : 0) << refused;
  }
}

TEST(SocialScreen, CancellingEndsAChallengeForBoth) {
  Social game;
  const HostClient bob = game.Friend("Bob#222");
  game.Attack(bob, 800);
  game.Open("Social");
  game.Tap("OneVsOneTab/Cancel");
  game.WaitForText("No challenges yet");
  // The list is read from Bob's device, so the challenge has to be gone for him as well and not
  // just hidden on this screen.
  EXPECT_TRUE(bob.Run<GetAllOneVsOnes>().OneVsOneTags.empty());
}

} // namespace
