/*
 * Turns a finished minigame into coins, event score and a high score, in that order, and returns
 * the core record with all of them in it.
 */
#include "backend/models/functions/MinigameFunctions.h"
#include "host/functions/FunctionTable.h"
#include "host/rules/Events.h"
#include "host/store/Inventory.h"
#include "host/store/Statistic.h"

namespace Kivo4::Host {

namespace {

Answer CompleteSession(const Player& player, const MinigameSessionCompleted::Request& request) {
  const auto [mode, score] = request.MinigameSessionCompleted;
  // Whole division, but never less than one coin: at 10 points per coin, 95 points give 9 and 4
  // points give 1.
  Inventory(player).Add(Coins, std::max(1, score / player.context.title.economy.pointsPerCoin));
  if (mode == EPlaylistModes::LTE)
    AddEventScore(player, score);

  // A lower score leaves the best as it was; a player without a statistic starts from 0.
  const int best = std::max(Statistic::HighScore().Of(player).value_or(0), score);
  Statistic::HighScore().Set(player, best);
  const auto core = player.Edit<UserCoreData>([&](auto& record) { record.CurrentScore = best; });
  return Answer(MinigameSessionCompleted::Response{.PlayerDataUpdated = true}).With(core);
}

const FunctionTable functions{Serve<MinigameSessionCompleted>(CompleteSession)};

} // namespace

} // namespace Kivo4::Host
