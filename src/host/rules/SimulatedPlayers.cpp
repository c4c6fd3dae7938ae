/*
 * Keeps accounts in the database for the title's simulated players and writes their beans and
 * scores. An account counts as simulated only if its row is flagged and its name is still in the
 * title's list, which `AsSimulated` checks and the other functions rely on through `AccountOf`.
 */
#include "host/rules/SimulatedPlayers.h"

#include "host/store/Statistic.h"

namespace Kivo4::Host {

namespace {

/// None when a person took the name before the title had it.
std::optional<Player> AccountOf(const Context& context, const SimulatedPlayer& simulated) {
  auto player = Player::Named(context, simulated.name);
  return player && AsSimulated(*player) ? player : std::nullopt;
}

} // namespace

void SettleSimulatedPlayers(const Context& context) {
  for (const SimulatedPlayer& simulated : context.title.simulatedPlayers) {
    if (!Player::Named(context, simulated.name)) {
      const Player created = Player::Create(context);
      created.Rename(simulated.name);
      // The flag must be set before `AccountOf` below, which would otherwise take the new account
      // for a person's and skip it.
      context.database.Run("UPDATE players SET simulated = 1 WHERE id = ?", created.id);
    }
    if (const auto player = AccountOf(context, simulated)) {
      player->Save(UserCoreData{.EquippedBean = simulated.bean});
      Statistic::HighScore().Set(*player, simulated.highScore);
    }
  }
}

void EnterSimulatedPlayers(const Context& context, const ScheduledEvent& event) {
  for (const SimulatedPlayer& simulated : context.title.simulatedPlayers)
    if (const auto player = AccountOf(context, simulated))
      Statistic::EventScore(event).Set(*player, simulated.eventScore);
}

const SimulatedPlayer* AsSimulated(const Player& player) {
  const auto name =
      player.context.database.First<std::string>("SELECT name FROM players WHERE id = ? AND simulated", player.id);
  const auto& all = player.context.title.simulatedPlayers;
  const auto found = std::ranges::find(all, name.value_or(""), &SimulatedPlayer::name);
  // The pointer leads into the title's own list, so it must not outlive the title.
  return found == all.end() ? nullptr : &*found;
}

} // namespace Kivo4::Host
