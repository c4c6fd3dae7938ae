#pragma once

#include "host/store/Player.h"

namespace Kivo4::Host {

/// A duel between two friends, of which a pair has one at most. Every change is saved at once.
class Challenge {
public:
  /// Closes whatever the pair had before.
  static Challenge Open(const Player& attacker, const Player& defender);
  /// These leave out, and remove, a challenge that has gone unanswered for a day.
  static std::vector<Challenge> Of(const Player& player);
  static std::optional<Challenge> Between(const Player& player, const Player& other);

  bool IsAttacker(const Player& player) const { return player.id == attacker.player.id; }
  const Player& OpponentOf(const Player& player) const {
    return IsAttacker(player) ? defender.player : attacker.player;
  }
  bool IsAttacked() const { return attacker.score > 0; }
  bool IsDecided() const { return defender.score > 0; }
  bool IsSettled() const { return attacker.paid && defender.paid; }
  Engine::DateTime DecidedAt() const { return decided; }
  bool Owes(const Player& player) const { return IsDecided() && !SideOf(player).paid; }

  bool IsShownTo(const Player& player) const;
  OneVsOneTagData AsSeenBy(const Player& player) const;

  /// The first score of each side stands.
  void Attack(int score);
  void Defend(int score);
  /// Pays the side's prize if it is owed.
  void Pay(const Player& player);
  /// Pays what is owed and removes the challenge.
  void Close();

private:
  /// A stored 0 means "not played", so a played score is at least 1.
  struct Side {
    Player player;
    int score = 0;
    bool paid = false;
  };

  Challenge(Side attacker, Side defender, Engine::DateTime attacked, Engine::DateTime decided = {})
      : attacker(std::move(attacker)), defender(std::move(defender)), attacked(attacked), decided(decided) {}

  const Side& SideOf(const Player& player) const { return IsAttacker(player) ? attacker : defender; }
  bool AttackerWon() const { return attacker.score >= defender.score; }
  void Save() const;

  Side attacker;
  Side defender;
  Engine::DateTime attacked;
  Engine::DateTime decided;
};

} // namespace Kivo4::Host
