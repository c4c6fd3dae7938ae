/*
 * Gathers what the database holds about a player into the SDK's result types, for logins and
 * single calls alike. The account info is built in layers: OwnAccountInfo starts from the public
 * view and adds login times and linked sign-ins.
 */
#include "host/calls/PlayerInfo.h"

#include "host/calls/CallTable.h"
#include "host/store/Statistic.h"

namespace Kivo4::Host {

using namespace PlayFab;

namespace {

// The sign-in itself is not stored, so the first 16 characters of its hash serve as the subject.
// Empty if the player has no login of that provider.
std::optional<std::string> SubjectAt(const Player& player, const char* provider) {
  return player.context.database.First<std::string>(
      "SELECT substr(hash, 1, 16) FROM logins WHERE player = ? AND provider = ?", player.id, provider);
}

} // namespace

std::optional<Engine::DateTime> LastLoginOf(const Player& player) {
  // The query skips a NULL last_login, so an account without a recorded login yields no row and
  // the result is empty.
  const auto ticks = player.context.database.First<int64_t>(
      "SELECT last_login FROM players WHERE id = ? AND last_login IS NOT NULL", player.id);
  return ticks ? std::optional(StoredTime(*ticks)) : std::nullopt;
}

UserAccountInfo PublicAccountInfo(const Player& player) {
  // value() throws if there is no row, so the player must exist in the players table.
  const auto created =
      StoredTime(player.context.database.First<int64_t>("SELECT created FROM players WHERE id = ?", player.id).value());
  UserTitleInfo title{.Created = created, .TitlePlayerAccount = EntityOf(player)};
  // An account without a name leaves DisplayName unset instead of sending an empty text.
  if (std::string name = player.Name(); !name.empty())
    title.DisplayName = std::move(name);
  return {.PlayFabId = player.id, .Created = created, .TitleInfo = title};
}

UserAccountInfo OwnAccountInfo(const Player& player) {
  UserAccountInfo info = PublicAccountInfo(player);
  // TitleInfo can be dereferenced because PublicAccountInfo has just filled it in. The account's
  // creation counts as its first login.
  info.TitleInfo->FirstLogin = info.Created;
  info.TitleInfo->LastLogin = LastLoginOf(player);
  if (const auto subject = SubjectAt(player, Provider::Apple))
    info.AppleAccountInfo = UserAppleIdInfo{*subject};
  if (const auto subject = SubjectAt(player, Provider::Facebook))
    info.FacebookInfo = UserFacebookInfo{*subject};
  return info;
}

GetUserDataResult UserDataOf(const Player& player) {
  GetUserDataResult result;
  for (const auto& [name, json, updated, version] :
       player.context.database.All<std::string, std::string, int64_t, uint32_t>(
           "SELECT name, json, updated, version FROM player_data WHERE player = ?", player.id)) {
    result.Data[name] = {.Value = json, .LastUpdated = StoredTime(updated), .Permission = "Private"};
    // The overall version is the sum of the items' versions: items at 3 and 2 give 5, and raising
    // either one by 1 gives 6.
    result.DataVersion += version;
  }
  return result;
}

std::vector<StatisticValue> StatisticsOf(const Player& player) {
  // The event's statistic joins the two fixed ones only if the calendar has a latest event.
  std::vector current{Statistic::IsDev(), Statistic::HighScore()};
  if (const auto event = EventCalendar(player.context.title).Latest(player.context.now))
    current.push_back(Statistic::EventScore(*event));
  std::vector<StatisticValue> values;
  for (const Statistic& statistic : current)
    if (const auto value = statistic.Of(player))
      values.push_back({.StatisticName = statistic.name, .Value = *value});
  return values;
}

} // namespace Kivo4::Host
