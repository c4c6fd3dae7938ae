/*
 * Serves friend requests, gifts and a look at another player's bean. Other players are found by
 * display name or by id and pass through Known, which turns a failed search into a soft refusal.
 * The changes of friendship end in ChangeFriendship, whichever form the request took.
 */
#include "backend/models/functions/SocialFunctions.h"
#include "host/functions/FunctionTable.h"
#include "host/rules/Friends.h"
#include "host/store/Inventory.h"

namespace Kivo4::Host {

namespace {

// Lets the handlers below go on with a plain Player and no test of their own.
Player Known(std::optional<Player> player) {
  if (!player)
    throw SoftRefusal();
  return *player;
}

Answer GetInfo(const Player& player, const GetUserInfo::Request& request) {
  const Player other = Known(Player::Named(player.context, request.UserDisplayName));
  // The other player's client wrote this, and the caller's will load content by it.
  const Product* bean = player.context.title.FindProduct(other.Load<UserCoreData>().EquippedBean);
  return GetUserInfo::Response{.EquippedBeanName =
                                   bean && bean->IsBean() ? bean->ItemId : DefaultPlayerValues::DefaultBeanName};
}

Answer ChangeByName(const Player& player, const FriendshipRequest::Request& request) {
  ChangeFriendship(player, Known(Player::Named(player.context, request.FriendDisplayName)), request.RequestType);
  return {};
}

/// What the generic friends adapter sends.
struct FriendIdRequest {
  std::string friendId;

  ENGINE_RECORD(friendId);
};

// The action is fixed when the function is entered in the table, because this request carries only
// the friend's id.
template <EFriendTag Action> Answer ChangeById(const Player& player, const FriendIdRequest& request) {
  ChangeFriendship(player, Known(Player::WithId(player.context, request.friendId)), Action);
  return {};
}

// Finds the record for that friend or appends a new one. The reference points into the vector, so
// it is good only until Friendships next changes.
FriendshipData& FriendshipWith(UserSecondaryData& secondary, const std::string& entityId) {
  const auto found = std::ranges::find(secondary.Friendships, entityId, &FriendshipData::FriendPlayfabTitleId);
  return found != secondary.Friendships.end() ? *found : secondary.Friendships.emplace_back(entityId);
}

/// A gift costs the giver nothing.
Answer Gift(const Player& player, const GiftUser::Request& request) {
  const Context& context = player.context;
  const Player other = Known(Player::Named(context, request.FriendDisplayName));
  // Only coins may be given, from 1 up to mostGiftedCoins inclusive.
  const bool isSmallChange = request.GiftType == EReward::Coins && request.GiftAmount >= 1 &&
                             request.GiftAmount <= context.title.economy.mostGiftedCoins;
  auto secondary = player.Load<UserSecondaryData>();
  // May add an entry to the loaded copy. It reaches the database only through Save below, so a
  // refused gift does not store it.
  FriendshipData& friendship = FriendshipWith(secondary, other.EntityId());
  // The host's own mark, which outlasts the friendship. A pair from before the host kept one starts from the record.
  const auto given = context.database.First<int64_t>("SELECT given FROM friend_gifts WHERE giver = ? AND receiver = ?",
                                                     player.id, other.id);
  // The row in friend_gifts takes precedence, and the client's record counts only if there is no
  // row. The mark is kept by giver and receiver, so a gift from A to B does not hold up one from B
  // to A.
  const Engine::DateTime lastGift = given ? StoredTime(*given) : friendship.LastGiftedUTC;
  if (!isSmallChange || !AreFriends(player, other) || !context.DayHasPassedSince(lastGift))
    throw SoftRefusal();

  Inventory(other).Add(Coins, request.GiftAmount);
  context.database.Run("INSERT OR REPLACE INTO friend_gifts VALUES (?, ?, ?)", player.id, other.id,
                       context.now.Ticks());
  // Writes through the reference into `secondary`, so it has to come before Save. The row, the
  // record and the response carry the same time.
  friendship.LastGiftedUTC = context.now;
  player.Save(secondary);
  return GiftUser::Response{.GiftTimeUTC = context.now};
}

// Rejecting, cancelling and removing share one action, Revoking; ChangeFriendship gets no hint
// which of the three was meant.
const FunctionTable functions{Serve<GetUserInfo>(GetInfo),
                              Serve<FriendshipRequest>(ChangeByName),
                              Serve<GiftUser>(Gift),
                              Serve("SendFriendRequest", ChangeById<EFriendTag::Requesting>),
                              Serve("AcceptFriendRequest", ChangeById<EFriendTag::Accepting>),
                              Serve("RejectFriendRequest", ChangeById<EFriendTag::Revoking>),
                              Serve("CancelFriendRequest", ChangeById<EFriendTag::Revoking>),
                              Serve("RemoveFriend", ChangeById<EFriendTag::Revoking>)};

} // namespace

} // namespace Kivo4::Host
