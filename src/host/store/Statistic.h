#pragma once

#include "host/store/Player.h"
#include "host/title/EventCalendar.h"
#include "sdk/playfab/PlayerCalls.h"

namespace Kivo4::Host {

/// A number that each player may have. An event's starts empty with every run.
struct Statistic {
  std::string name;
  int64_t period = 0;

  static Statistic IsDev() { return {PlayFabKeys::StatisticKey_IsDev}; }
  static Statistic HighScore() { return {PlayFabKeys::StatisticKey_GlobalHighScore}; }
  static Statistic EventScore(const ScheduledEvent& event) {
    return {PlayFabKeys::StatisticKey_LimitedTimeEvents, event.Start().Ticks()};
  }

  std::optional<int> Of(const Player& player) const;
  void Set(const Player& player, int value) const;
  /// Highest first; among equals, whoever got there first.
  std::vector<PlayFab::PlayerLeaderboardEntry> Ranking(const Context& context, int first, int count) const;
};

} // namespace Kivo4::Host
