#include "host/rules/Accounts.h"

#include "host/rules/Events.h"
#include "host/rules/WorldProgress.h"
#include "host/store/Inventory.h"
#include "host/store/Statistic.h"

namespace Kivo4::Host {

namespace {

template <class Record> void CreateIfMissing(const Player& player) {
  if (!player.Has<Record>())
    player.Save(Record());
}

void Endow(const Player& player) {
  const Economy& economy = player.context.title.economy;
  Inventory inventory(player);
  inventory.Add(Coins, economy.startingCoins);
  inventory.Add(Gems, economy.startingGems);
  for (const std::string& bean : economy.startingBeans)
    inventory.Grant(bean);
  MendAccount(player);
}

} // namespace

Player OpenAccount(const Context& context) {
  const Player player = Player::Create(context);
  Endow(player);
  return player;
}

void MendAccount(const Player& player) {
  CreateIfMissing<UserCoreData>(player);
  CreateIfMissing<UserMinigamesData>(player);
  CreateIfMissing<UserDailyQuestData>(player);
  if (!player.Has<UserSecondaryData>())
    RenewDailyGift(player);
  if (player.Load<UserCoreData>().EquippedBean.empty())
    player.Edit<UserCoreData>([](auto& core) { core.EquippedBean = DefaultPlayerValues::DefaultBeanName; });
  if (!MayBeDeveloper(player) && Statistic::IsDev().Of(player) == 1)
    Statistic::IsDev().Set(player, 0);

  // The client asks for an area's completion only just after its last purchase, and would otherwise be stuck.
  if (WorldProgress world(player); world.IsActiveAreaBuilt())
    world.CompleteActiveArea();
  JoinRunningEvent(player);
}

void ResetAccount(const Player& player) {
  Database& database = player.context.database;
  static constexpr std::array<Sql, 6> wipes{
      "DELETE FROM objects WHERE player = ?",      "DELETE FROM player_data WHERE player = ?",
      "DELETE FROM balances WHERE player = ?",     "DELETE FROM items WHERE player = ?",
      "DELETE FROM event_prizes WHERE player = ?", "UPDATE players SET event_start = NULL WHERE id = ?"};
  for (const Sql wipe : wipes)
    database.Run(wipe, player.id);
  database.Run("DELETE FROM statistics WHERE player = ? AND name <> ?", player.id, Statistic::IsDev().name);
  Endow(player);
}

bool MayBeDeveloper(const Player& player) {
  const HostSettings& settings = player.context.settings;
  return settings.allowDevelopers || settings.developers.contains(player.id);
}

bool IsDeveloper(const Player& player) {
  return MayBeDeveloper(player) && Statistic::IsDev().Of(player) == 1;
}

UserSecondaryData RenewDailyGift(const Player& player) {
  return player.Edit<UserSecondaryData>([&context = player.context](auto& secondary) {
    if (!context.DayHasPassedSince(secondary.ActiveStoreDailyGift.CreationTime))
      return;
    secondary.ActiveStoreDailyGift = context.title.economy.dailyGift;
    secondary.ActiveStoreDailyGift.CreationTime = context.now;
    secondary.NumFreeGiftsCollectedToday = 0;
  });
}

} // namespace Kivo4::Host
