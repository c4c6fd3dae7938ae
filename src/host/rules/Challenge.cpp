/*
 * Runs a duel from opening to payment, with each step written to the challenges table. Attack
 * records the first score, Defend the second, and the result then decides which prize Pay gives
 * each side. The paid flags keep a prize from being paid twice, and Close settles what is owed
 * before it deletes the row. Reading a player's challenges also clears out the undecided ones that
 * are over a day old.
 */
#include "host/rules/Challenge.h"

#include "host/rules/SimulatedPlayers.h"
#include "host/store/Inventory.h"

namespace Kivo4::Host {

namespace {

/// Tells the defender's screen that it is not yet their turn.
constexpr int AttackToCome = -1;

} // namespace

Challenge Challenge::Open(const Player& attacker, const Player& defender) {
  if (auto earlier = Between(attacker, defender))
    earlier->Close();
  // Until the attack is made, the attack time holds the time of opening, from which the day for
  // answering is counted.
  Challenge challenge({attacker}, {defender}, attacker.context.now);
  challenge.Save();
  return challenge;
}

std::vector<Challenge> Challenge::Of(const Player& player) {
  const Context& context = player.context;
  std::vector<Challenge> challenges;
  for (const auto& [attacker, attack, attackerPaid, defender, defence, defenderPaid, attacked, decided] :
       context.database.All<std::string, int, bool, std::string, int, bool, int64_t, int64_t>(
           "SELECT attacker, attack, attacker_paid, defender, defence, defender_paid, attacked, decided"
           " FROM challenges WHERE attacker = ?1 OR defender = ?1 ORDER BY attacked",
           player.id)) {
    Challenge challenge({Player(context, attacker), attack, attackerPaid},
                        {Player(context, defender), defence, defenderPaid}, StoredTime(attacked), StoredTime(decided));
    // Attack sets this time anew, so the defender gets a full day from the attack. A decided
    // challenge stays, however old.
    if (!challenge.IsDecided() && context.DayHasPassedSince(challenge.attacked))
      challenge.Close();
    else
      challenges.push_back(challenge);
  }
  return challenges;
}

std::optional<Challenge> Challenge::Between(const Player& player, const Player& other) {
  for (const Challenge& challenge : Of(player))
    if (challenge.OpponentOf(player).id == other.id)
      return challenge;
  return std::nullopt;
}

bool Challenge::IsShownTo(const Player& player) const {
  // Defend pays a beaten attacker at once, which would hide the result before they saw it, so it
  // is shown for a day after the decision. In other cases a side sees the challenge until it is
  // paid.
  if (IsDecided() && IsAttacker(player) && !AttackerWon())
    return !player.context.DayHasPassedSince(decided);
  return !SideOf(player).paid;
}

OneVsOneTagData Challenge::AsSeenBy(const Player& player) const {
  return {.AttMasterId = attacker.player.id,
          .AttScore = IsAttacked() || IsAttacker(player) ? attacker.score : AttackToCome,
          .DefScore = defender.score,
          .AttUTC = attacked};
}

void Challenge::Attack(int score) {
  if (IsAttacked())
    return;
  // A score of 0 is kept as 1, since 0 would read as not yet played.
  attacker.score = std::max(score, 1);
  attacked = attacker.player.context.now;
  Save();
  if (const SimulatedPlayer* simulated = AsSimulated(defender.player)) {
    // Marked as paid before Defend, whose save stores the flag, so a simulated defender never
    // receives a prize.
    defender.paid = true;
    Defend(simulated->duelScore);
  }
}

void Challenge::Defend(int score) {
  if (IsDecided())
    return;
  defender.score = std::max(score, 1);
  decided = defender.player.context.now;
  Save();
  // The row of a lost challenge has no claim button.
  if (!AttackerWon())
    Pay(attacker.player);
}

void Challenge::Pay(const Player& player) {
  // Does nothing before the decision or on a second call, so callers need not check first.
  if (!Owes(player))
    return;
  const ServerSettings& settings = player.context.title.settings;
  // Equal when the side won. With 5 against 7 the attacker has not won, so the attacker gets the
  // loser's reward and the defender the winner's. A tie goes to the attacker.
  Inventory(player).Pay(IsAttacker(player) == AttackerWon() ? settings.OneVsOneWinnerReward
                                                            : settings.OneVsOneLoserReward);
  (IsAttacker(player) ? attacker : defender).paid = true;
  Save();
}

void Challenge::Close() {
  Pay(attacker.player);
  Pay(defender.player);
  // Has to come after both payments, because Pay saves the challenge and would put the row back.
  attacker.player.context.database.Run("DELETE FROM challenges WHERE attacker = ? AND defender = ?", attacker.player.id,
                                       defender.player.id);
}

void Challenge::Save() const {
  attacker.player.context.database.Run("INSERT OR REPLACE INTO challenges VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                       attacker.player.id, defender.player.id, attacker.score, defender.score,
                                       attacked.Ticks(), decided.Ticks(), attacker.paid, defender.paid);
}

} // namespace Kivo4::Host
