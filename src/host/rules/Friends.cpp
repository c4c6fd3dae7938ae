/*
 * Keeps friendships as pairs of rows, one from each player's side, with a tag for how things
 * stand. Inviting gives the sender Receiving and the other player Requesting, accepting turns both
 * into Accepting, and revoking deletes both. ChangeFriendship is the way in for all three actions,
 * and the limits on friends and invitations are applied before rows are added.
 */
#include "host/rules/Friends.h"

#include "host/Refusals.h"
#include "host/rules/Challenge.h"
#include "host/rules/SimulatedPlayers.h"

namespace Kivo4::Host {

namespace {

/// Friends and the invitations that a player sent, which only the player can add to.
constexpr size_t MostFriends = 20;
/// Invitations received, which anyone can send. The oldest goes to make room.
constexpr size_t MostInvitations = 20;

// A pair without a row has the tag Null, which Invite takes as free to invite.
EFriendTag TagOf(const Player& player, const Player& other) {
  const auto tag =
      player.context.database.First<int>("SELECT tag FROM friends WHERE player = ? AND other = ?", player.id, other.id);
  return tag ? static_cast<EFriendTag>(*tag) : EFriendTag::Null;
}

void SetTag(const Player& player, const Player& other, EFriendTag tag) {
  // Updating in place keeps the rowid, so a friend holds their position in the lists sorted by it.
  player.context.database.Run("INSERT INTO friends VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET tag = ?3", player.id,
                              other.id, static_cast<int>(tag));
}

// Received invitations do not count: 12 friends and 8 sent invitations fill the 20 places,
// whatever else is waiting. Simulated players have no limit.
bool HasRoom(const Player& player) {
  return AsSimulated(player) || player.context.database
                                        .First<size_t>("SELECT count(*) FROM friends WHERE player = ? AND tag <> ?",
                                                       player.id, static_cast<int>(EFriendTag::Requesting))
                                        .value() < MostFriends;
}

void Revoke(const Player& player, const Player& other) {
  // The duel is closed first, so that a prize still owed is paid before the friendship ends.
  if (auto challenge = Challenge::Between(player, other))
    challenge->Close();
  player.context.database.Run("DELETE FROM friends WHERE (player = ?1 AND other = ?2) OR (player = ?2 AND other = ?1)",
                              player.id, other.id);
}

void MakeRoomForInvitation(const Player& player) {
  const auto inviters =
      player.context.database.All<std::string>("SELECT other FROM friends WHERE player = ? AND tag = ? ORDER BY rowid",
                                               player.id, static_cast<int>(EFriendTag::Requesting));
  // Leaves one place free: with 20 waiting, the oldest goes and 19 remain. Each is revoked on both
  // sides, so the sender's row disappears too.
  for (size_t oldest = 0; inviters.size() - oldest >= MostInvitations; ++oldest)
    Revoke(player, Player(player.context, inviters[oldest]));
}

void Accept(const Player& player, const Player& inviter) {
  const EFriendTag tag = TagOf(player, inviter);
  // Only an invited player can accept; the sender, whose tag is Receiving, is refused. Accepting
  // again changes nothing.
  if (tag != EFriendTag::Requesting && tag != EFriendTag::Accepting)
    throw SoftRefusal();
  // The invitation was not counted until now, so the accepting player needs a free place. The
  // inviter's place has been taken since they sent it.
  if (tag == EFriendTag::Requesting && !HasRoom(player))
    throw SoftRefusal();
  SetTag(player, inviter, EFriendTag::Accepting);
  SetTag(inviter, player, EFriendTag::Accepting);
}

void Invite(const Player& player, const Player& other) {
  const EFriendTag tag = TagOf(player, other);
  // When the other player has already invited this one, the two invitations meet and become a
  // friendship. The check below then returns, as the tag read earlier is not Null.
  if (tag == EFriendTag::Requesting)
    Accept(player, other);
  if (tag != EFriendTag::Null)
    return;
  if (!HasRoom(player) || !HasRoom(other))
    throw SoftRefusal();
  // Done after the refusals, so an invitation that fails does not push out an older one.
  MakeRoomForInvitation(other);
  SetTag(player, other, EFriendTag::Receiving);
  SetTag(other, player, EFriendTag::Requesting);
  // The simulated player accepts at once, which works only because the line above has given them
  // the Requesting tag.
  if (AsSimulated(other))
    Accept(other, player);
}

} // namespace

void ChangeFriendship(const Player& player, const Player& other, EFriendTag action) {
  if (player.id == other.id)
    throw SoftRefusal();
  switch (action) {
  case EFriendTag::Requesting: return Invite(player, other);
  case EFriendTag::Accepting: return Accept(player, other);
  case EFriendTag::Revoking: return Revoke(player, other);
  // Tags that describe a state, such as Receiving, are not actions a player can ask for.
  default: throw SoftRefusal();
  }
}

bool AreFriends(const Player& player, const Player& other) {
  return TagOf(player, other) == EFriendTag::Accepting;
}

// Includes invitations in both directions, so callers must look at the tag to tell friends apart.
std::vector<std::pair<Player, EFriendTag>> FriendList(const Player& player) {
  std::vector<std::pair<Player, EFriendTag>> list;
  for (const auto& [other, tag] : player.context.database.All<std::string, int>(
           "SELECT other, tag FROM friends WHERE player = ? ORDER BY rowid", player.id))
    list.emplace_back(Player(player.context, other), static_cast<EFriendTag>(tag));
  return list;
}

} // namespace Kivo4::Host
