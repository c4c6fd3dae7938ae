/*
 * Tracks which scheduled event a player has joined, adds up their score in it and pays its two
 * prizes. The start time stored with the player identifies the event, so claims still work after
 * it has ended, until the player joins another. Each prize is paid through PayOnce, whose table
 * row marks it as given.
 */
#include "host/rules/Events.h"

#include "host/Refusals.h"
#include "host/rules/SimulatedPlayers.h"
#include "host/store/Inventory.h"
#include "host/store/Statistic.h"

namespace Kivo4::Host {

namespace {

constexpr int PodiumPlaces = 3;

/// Stored by number.
enum class Prize { Goal, TopThree };

std::optional<ScheduledEvent> JoinedEvent(const Player& player) {
  const auto start = player.context.database.First<int64_t>(
      "SELECT event_start FROM players WHERE id = ? AND event_start IS NOT NULL", player.id);
  if (!start)
    return std::nullopt;
  auto event = EventCalendar(player.context.title).Running(StoredTime(*start));
  // The start must match exactly. If the calendar now has a different event at that time, the
  // player counts as having joined none.
  return event && event->Start().Ticks() == *start ? event : std::nullopt;
}

bool PayOnce(const Player& player, const ScheduledEvent& event, Prize prize) {
  // The row goes in before the payment; when it already exists nothing is inserted, and the prize
  // is not paid again.
  if (!player.context.database.Run("INSERT OR IGNORE INTO event_prizes VALUES (?, ?, ?)", player.id,
                                   event.Start().Ticks(), static_cast<int>(prize)))
    return false;
  Inventory(player).Pay(prize == Prize::Goal ? event.Reward : std::vector{event.BackupReward});
  return true;
}

bool PayIfOnPodium(const Player& player, const ScheduledEvent& event) {
  const auto podium = Statistic::EventScore(event).Ranking(player.context, 0, PodiumPlaces);
  // The mark is made only for a player among the first three, so a claim from lower down does not
  // use up the prize.
  return std::ranges::count(podium, player.id, &PlayFab::PlayerLeaderboardEntry::PlayFabId) > 0 &&
         PayOnce(player, event, Prize::TopThree);
}

} // namespace

std::optional<ScheduledEvent> JoinRunningEvent(const Player& player) {
  const Context& context = player.context;
  auto running = EventCalendar(context.title).Running(context.now);
  const auto joined = JoinedEvent(player);
  // With no event running, the last one stays joined and its prizes can still be claimed.
  if (!running || (joined && joined->Start() == running->Start()))
    return running;

  // Must come before the new start is stored, which is the only link to the old event.
  if (joined)
    PayIfOnPodium(player, *joined);
  EnterSimulatedPlayers(context, *running);
  context.database.Run("UPDATE players SET event_start = ? WHERE id = ?", running->Start().Ticks(), player.id);
  player.Edit<UserCoreData>([&](auto& core) {
    core.RecentLTEName = running->EventNameLocId;
    core.TotalLTEScore = 0;
    core.LTEBaseRewardClaimed = false;
    core.LTETopThreeRewardClaimed = false;
  });
  return running;
}

void AddEventScore(const Player& player, int score) {
  // Joining first makes sure the score goes to the running event, not to one that has ended.
  const auto event = JoinRunningEvent(player);
  if (!event)
    return;
  const Statistic statistic = Statistic::EventScore(*event);
  const int before = statistic.Of(player).value_or(0);
  // A negative score adds nothing, and the sum stops at the largest int: when only 10 points fit,
  // a score of 50 adds 10.
  const int total = before + std::clamp(score, 0, std::numeric_limits<int>::max() - before);
  statistic.Set(player, total);
  player.Edit<UserCoreData>([&](auto& core) { core.TotalLTEScore = total; });
}

bool ClaimEventGoalPrize(const Player& player) {
  const auto event = JoinedEvent(player);
  if (!event || Statistic::EventScore(*event).Of(player).value_or(0) < event->ScoreNeeded)
    throw HardRefusal("The event's goal has not been reached");
  // Set even if the prize was paid earlier, which brings a record that lost the flag back in line.
  player.Edit<UserCoreData>([](auto& core) { core.LTEBaseRewardClaimed = true; });
  return PayOnce(player, *event, Prize::Goal);
}

bool ClaimEventTopThreePrize(const Player& player) {
  const auto event = JoinedEvent(player);
  // Places can still change until the end, so an early claim pays nothing and leaves the flag
  // unset.
  if (event && player.context.now < event->End())
    return false;
  player.Edit<UserCoreData>([](auto& core) { core.LTETopThreeRewardClaimed = true; });
  return event && PayIfOnPodium(player, *event);
}

} // namespace Kivo4::Host
