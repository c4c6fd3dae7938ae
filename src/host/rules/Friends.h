// Both players have an entry for the other, and its tag says what the other is doing.
#pragma once

#include "backend/models/functions/SocialFunctions.h"
#include "host/store/Player.h"

namespace Kivo4::Host {

/// Invites, accepts or revokes; doing so twice changes nothing. What cannot be done is a `SoftRefusal`.
void ChangeFriendship(const Player& player, const Player& other, EFriendTag action);
bool AreFriends(const Player& player, const Player& other);
/// Invitations included, oldest first.
std::vector<std::pair<Player, EFriendTag>> FriendList(const Player& player);

} // namespace Kivo4::Host
