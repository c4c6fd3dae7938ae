// The client overwrites the core record whole, so the host keeps its own account of event scores and paid prizes, and
// copies it there.
#pragma once

#include "host/store/Player.h"
#include "host/title/EventCalendar.h"

namespace Kivo4::Host {

/// Moves the player on to the event that is running, after paying a top-three prize still owed for the one before.
std::optional<ScheduledEvent> JoinRunningEvent(const Player& player);
/// Counts only while an event runs.
void AddEventScore(const Player& player, int score);

/// Both concern the event that the player last joined, even if it has ended, and tell whether they paid anything.
/// The first is a `HardRefusal` below the goal.
bool ClaimEventGoalPrize(const Player& player);
bool ClaimEventTopThreePrize(const Player& player);

} // namespace Kivo4::Host
