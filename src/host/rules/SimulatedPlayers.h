// Company for a lone player: they fill the leaderboards, accept every invitation and answer every challenge at once.
#pragma once

#include "host/store/Player.h"
#include "host/title/EventCalendar.h"

namespace Kivo4::Host {

/// Gives each simulated player of the title an account that nobody can log in to.
void SettleSimulatedPlayers(const Context& context);
void EnterSimulatedPlayers(const Context& context, const ScheduledEvent& event);
/// Null for a person.
const SimulatedPlayer* AsSimulated(const Player& player);

} // namespace Kivo4::Host
