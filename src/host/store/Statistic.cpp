/*
 * Stores one value for each player, name and period, and ranks players by it. The period keeps the
 * runs of an event apart.
 */
#include "host/store/Statistic.h"

namespace Kivo4::Host {

std::optional<int> Statistic::Of(const Player& player) const {
  return player.context.database.First<int>("SELECT value FROM statistics WHERE player = ? AND name = ? AND period = ?",
                                            player.id, name, period);
}

void Statistic::Set(const Player& player, int value) const {
  // Setting an equal value changes nothing, so `reached` keeps the earlier time and the player
  // keeps their place among equals. A different value, even a lower one, takes the present time.
  player.context.database.Run("INSERT INTO statistics VALUES (?1, ?2, ?3, ?4, ?5)"
                              " ON CONFLICT DO UPDATE SET value = ?4, reached = ?5 WHERE value <> ?4",
                              player.id, name, period, value, player.context.now.Ticks());
}

std::vector<PlayFab::PlayerLeaderboardEntry> Statistic::Ranking(const Context& context, int first, int count) const {
  std::vector<PlayFab::PlayerLeaderboardEntry> entries;
  // Positions go on from the offset: `first` 20 and `count` 10 give 20 to 29.
  for (const auto& [id, displayName, value] : context.database.All<std::string, std::string, int>(
           "SELECT id, players.name, value FROM statistics JOIN players ON id = player"
           " WHERE statistics.name = ? AND period = ? ORDER BY value DESC, reached LIMIT ? OFFSET ?",
           name, period, count, first))
    entries.push_back({.PlayFabId = id, .DisplayName = displayName, .Position = first++, .StatValue = value});
  return entries;
}

} // namespace Kivo4::Host
