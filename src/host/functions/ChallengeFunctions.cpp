/*
 * Runs one-versus-one challenges between friends, from opening to reward. SetState is the entry
 * for playing: it cancels, asks for leave to play, or reports a score, according to the role and
 * score sent. The state itself lives in Challenge, which is looked up afresh for each request, and
 * a finished challenge pays out through Claim.
 */
#include "backend/models/functions/SocialFunctions.h"
#include "host/functions/FunctionTable.h"
#include "host/rules/Challenge.h"
#include "host/rules/Friends.h"

namespace Kivo4::Host {

namespace {

/// In place of a score, this asks for leave to play.
constexpr int Start = -1;

// True if there is a challenge, the player is not its attacker, and the attack has been made. It
// does not look at whether the challenge is decided, so StartDefence tests that itself.
bool AwaitsDefenceBy(const std::optional<Challenge>& challenge, const Player& player) {
  return challenge && !challenge->IsAttacker(player) && challenge->IsAttacked();
}

Challenge StartAttack(const Player& player, const Player& opponent) {
  const auto earlier = Challenge::Between(player, opponent);
  // A new challenge may replace none, a decided one, or the player's own that they have not yet
  // played. If A opened one against B and has not attacked, A may start again, but B may not start
  // one against A.
  const bool isFree = !earlier || earlier->IsDecided() || (earlier->IsAttacker(player) && !earlier->IsAttacked());
  if (!isFree || !AreFriends(player, opponent))
    throw SoftRefusal();
  return Challenge::Open(player, opponent);
}

Challenge StartDefence(const Player& player, const Player& opponent) {
  const auto challenge = Challenge::Between(player, opponent);
  if (!AwaitsDefenceBy(challenge, player) || challenge->IsDecided())
    throw SoftRefusal();
  return *challenge;
}

// Looks the challenge up again, since it may have changed between the start and the end of play.
// The role claimed must fit the stored challenge, or the score is refused.
Challenge Report(const Player& player, const Player& opponent, bool asAttacker, int score) {
  auto challenge = Challenge::Between(player, opponent);
  if (asAttacker && challenge && challenge->IsAttacker(player))
    challenge->Attack(score);
  else if (!asAttacker && AwaitsDefenceBy(challenge, player))
    challenge->Defend(score);
  else
    throw HardRefusal("The challenge has lapsed or was cancelled");
  return *challenge;
}

Answer SetState(const Player& player, const SetOneVsOneState::Request& request) {
  const Player opponent(player.context, request.OpponentPlayfabMasterId);
  // Handled before the role check, as this tag is neither attacker nor defender. Cancelling when
  // there is no challenge does nothing and still succeeds.
  if (request.OneVsOneTag == EOneVsOneRoleTag::Kivo4CancelTag) {
    if (auto challenge = Challenge::Between(player, opponent))
      challenge->Close();
    return {};
  }
  const bool asAttacker = request.OneVsOneTag == EOneVsOneRoleTag::Kivo4AttackerTag;
  if (!asAttacker && request.OneVsOneTag != EOneVsOneRoleTag::Kivo4DefenderTag)
    throw HardRefusal("The request names no role");

  // A score of -1 starts a game in the role named; any other value, 0 included, is reported as a
  // result.
  const Challenge challenge = request.AchievedScore != Start
                                  ? Report(player, opponent, asAttacker, request.AchievedScore)
                              : asAttacker ? StartAttack(player, opponent)
                                           : StartDefence(player, opponent);
  return SetOneVsOneState::Response{.TagData = challenge.AsSeenBy(player)};
}

Answer GetAll(const Player& player, const GetAllOneVsOnes::Request&) {
  GetAllOneVsOnes::Response response;
  // The response is keyed by the opponent's id, so it holds one entry for each opponent.
  for (const Challenge& challenge : Challenge::Of(player))
    if (challenge.IsShownTo(player))
      response.OneVsOneTags[challenge.OpponentOf(player).id] = challenge.AsSeenBy(player);
  return response;
}

/// The request's role and reward do not count. A defender who has just played names no opponent either, and means
/// their latest defence.
Answer Claim(const Player& player, const ClaimOneVsOneReward::Request& request) {
  const std::string& opponent = request.OpponentPlayfabMasterId;
  auto challenges = Challenge::Of(player);
  // Points into the vector above, which must not grow or shrink while this is in use.
  Challenge* owed = nullptr;
  for (Challenge& challenge : challenges) {
    const bool isMeant = opponent.empty() ? !challenge.IsAttacker(player) : challenge.OpponentOf(player).id == opponent;
    // Keeps the latest decided challenge that still owes the player. With equal times the later
    // one in the list wins.
    if (isMeant && challenge.Owes(player) && (!owed || challenge.DecidedAt() >= owed->DecidedAt()))
      owed = &challenge;
  }
  if (!owed)
    throw SoftRefusal();
  owed->Pay(player);
  // IsSettled is read after Pay, so the answer takes this payment into account.
  return ClaimOneVsOneReward::Response{.RewardGranted = true, .OneVsOneEnded = owed->IsSettled()};
}

const FunctionTable functions{Serve<SetOneVsOneState>(SetState), Serve<GetAllOneVsOnes>(GetAll),
                              Serve<ClaimOneVsOneReward>(Claim)};

} // namespace

} // namespace Kivo4::Host
