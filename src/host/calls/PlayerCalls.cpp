/*
 * Answers the client's single questions about the title, accounts, player data, statistics,
 * friends and leaderboards. Most of the handlers fetch a full set through helpers shared with the
 * login and then narrow it to the names requested. The leaderboard call also writes: it enters
 * simulated players before it ranks an event.
 */
#include "host/calls/CallTable.h"
#include "host/calls/PlayerInfo.h"
#include "host/rules/Friends.h"
#include "host/rules/SimulatedPlayers.h"
#include "host/store/Statistic.h"

namespace Kivo4::Host {

using namespace PlayFab;

namespace {

constexpr int UsualLeaderboardLength = 10;
// Bounds the rows that one request can ask for; a larger count is refused, not cut down.
constexpr int LongestLeaderboard = 100;

using Wanted = std::optional<std::vector<std::string>>;

/// Asking for nothing in particular is asking for all.
bool IsWanted(const Wanted& names, const std::string& name) {
  // True for a missing list, an empty list, or a list that holds the name.
  return !names || names->empty() || std::ranges::count(*names, name) > 0;
}

// Walks what exists, not what was asked for, so an unknown key is left out of the answer without
// an error.
template <class Value> Map<Value> Only(const Wanted& keys, const Map<Value>& all) {
  Map<Value> chosen;
  for (const auto& [key, value] : all)
    if (IsWanted(keys, key))
      chosen[key] = value;
  return chosen;
}

GetTimeResult GetTime(const Player& player, const GetTimeRequest&) {
  return {player.context.now};
}

GetTitleDataResult GetTitleData(const Player& player, const GetTitleDataRequest& request) {
  return {Only(request.Keys, player.context.title.Data(player.context.now))};
}

/// No account here has an e-mail address or a user name.
std::optional<Player> AccountNamedBy(const Player& caller, const GetAccountInfoRequest& request) {
  // The first field present decides: the id, then the display name. An e-mail address or user name
  // finds nobody, and a request with none of the four means the caller.
  if (request.PlayFabId)
    return Player::WithId(caller.context, *request.PlayFabId);
  if (request.TitleDisplayName)
    return Player::Named(caller.context, *request.TitleDisplayName);
  return request.Email || request.Username ? std::nullopt : std::optional(caller);
}

GetAccountInfoResult GetAccountInfo(const Player& player, const GetAccountInfoRequest& request) {
  const auto account = AccountNamedBy(player, request);
  if (!account)
    throw CallError(ErrorCode::AccountNotFound, "There is no such account");
  // Compares ids, not the way of asking, so a player who looks up their own id or name still gets
  // the full view. Others get the public one.
  return {account->id == player.id ? OwnAccountInfo(player) : PublicAccountInfo(*account)};
}

UpdateUserTitleDisplayNameResult UpdateDisplayName(const Player& player,
                                                   const UpdateUserTitleDisplayNameRequest& request) {
  player.Rename(request.DisplayName);
  return {request.DisplayName};
}

GetUserDataResult GetUserData(const Player& player, const GetUserDataRequest& request) {
  // A missing or empty id means the caller. Naming one's own id is allowed too.
  if (request.PlayFabId && !request.PlayFabId->empty() && request.PlayFabId != player.id)
    throw CallError(ErrorCode::NotAuthorized, "Player data is private");
  GetUserDataResult result = UserDataOf(player);
  // Filters the items only. DataVersion still covers all of the player's data, so it does not
  // depend on which keys were asked for.
  result.Data = Only(request.Keys, result.Data);
  return result;
}

GetPlayerStatisticsResult GetPlayerStatistics(const Player& player, const GetPlayerStatisticsRequest& request) {
  auto values = StatisticsOf(player);
  std::erase_if(values,
                [&](const StatisticValue& value) { return !IsWanted(request.StatisticNames, value.StatisticName); });
  return {values};
}

/// The screens read the first tag, the generic friends adapter the second.
std::vector<std::string> TagsFor(EFriendTag tag) {
  // Gives two tags in a fixed order. Accepting pairs with FriendConfirmed, Receiving with
  // RequestPending, and any other tag falls through to ReceivedRequest.
  return {Engine::EnumName(tag), tag == EFriendTag::Accepting   ? "FriendConfirmed"
                                 : tag == EFriendTag::Receiving ? "RequestPending"
                                                                : "ReceivedRequest"};
}

GetFriendsListResult GetFriendsList(const Player& player, const GetFriendsListRequest&) {
  GetFriendsListResult result;
  for (const auto& [other, tag] : FriendList(player))
    result.Friends.push_back({.FriendPlayFabId = other.id, .TitleDisplayName = other.Name(), .Tags = TagsFor(tag)});
  return result;
}

GetLeaderboardResult GetLeaderboard(const Player& player, const GetLeaderboardRequest& request) {
  const Context& context = player.context;
  // The default applies only to a missing count. An explicit 0 is refused below, as are 101 and a
  // negative start position.
  const int count = request.MaxResultsCount.value_or(UsualLeaderboardLength);
  if (request.StartPosition < 0 || count < 1 || count > LongestLeaderboard)
    throw CallError(ErrorCode::InvalidParams,
                    fmt::format("A leaderboard gives 1 to {} entries, from position 0 on", LongestLeaderboard));

  // The high score does not depend on an event, so it is answered before the calendar is
  // consulted, and carries no NextReset.
  if (request.StatisticName == PlayFabKeys::StatisticKey_GlobalHighScore)
    return {.Leaderboard = Statistic::HighScore().Ranking(context, request.StartPosition, count)};
  const auto event = EventCalendar(context.title).Latest(context.now);
  // An unknown statistic, or no event to rank, gives an empty leaderboard and not an error.
  if (request.StatisticName != PlayFabKeys::StatisticKey_LimitedTimeEvents || !event)
    return {};
  // Has to come before Ranking, so that the simulated players can appear in the list.
  EnterSimulatedPlayers(context, *event);
  // The event's end is marked as UTC, so that it is not taken for a local time.
  return {.Leaderboard = Statistic::EventScore(*event).Ranking(context, request.StartPosition, count),
          .NextReset = event->End().WithKind(Engine::DateTimeKind::Utc)};
}

const CallTable calls(GetTime, GetTitleData, GetAccountInfo, UpdateDisplayName, GetUserData, GetPlayerStatistics,
                      GetFriendsList, GetLeaderboard);

} // namespace

} // namespace Kivo4::Host
