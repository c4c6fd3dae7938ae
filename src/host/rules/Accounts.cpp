/*
 * Creates, repairs and resets accounts, and runs the daily gift. Opening and resetting both go
 * through Endow, which sets the host's marks, pays the starting goods and lets MendAccount add the
 * records. The gift functions share one path: CountedGifts reads the host's count, the caller
 * changes it, and KeepCount writes it back to both the table and the player's record.
 */
#include "host/rules/Accounts.h"

#include "host/rules/Events.h"
#include "host/rules/WorldProgress.h"
#include "host/store/Inventory.h"
#include "host/store/Statistic.h"

namespace Kivo4::Host {

namespace {

// Leaves an existing record alone, so it can run on an account of any age.
template <class Record> void CreateIfMissing(const Player& player) {
  if (!player.Has<Record>())
    player.Save(Record());
}

/// The host's own marks start at nothing, so that what the client writes in the records never counts for this player.
void StartMarks(const Player& player) {
  // IGNORE keeps a row that is already there, so the marks start afresh only where a reset has
  // deleted them or the player is new.
  Database& database = player.context.database;
  for (const std::string_view bean : CountedAdvertBeans)
    database.Run("INSERT OR IGNORE INTO adverts_watched VALUES (?, ?, 0)", player.id, bean);
  database.Run("INSERT OR IGNORE INTO daily_quests VALUES (?, 0, ?)", player.id,
               Engine::ToJsonText(UserDailyQuestData()));
}

// Expects a player without balances or items, since the starting amounts are added to whatever is
// there. MendAccount comes last and fills in the records.
void Endow(const Player& player) {
  StartMarks(player);
  const Economy& economy = player.context.title.economy;
  Inventory inventory(player);
  inventory.Add(Coins, economy.startingCoins);
  inventory.Add(Gems, economy.startingGems);
  for (const std::string& bean : economy.startingBeans)
    inventory.Grant(bean);
  MendAccount(player);
}

struct GiftCount {
  Engine::DateTime created;
  int claimed = 0;
};

/// The host's own count. A player from before the host kept one starts from the copy in their record.
GiftCount CountedGifts(const Player& player, const UserSecondaryData& secondary) {
  const auto row = player.context.database.First<int64_t, int>(
      "SELECT created, claimed FROM daily_gifts WHERE player = ?", player.id);
  // Without a row, the first KeepCount stores what was read from the record, and from then on the
  // row alone decides.
  if (!row)
    return {secondary.ActiveStoreDailyGift.CreationTime, secondary.NumFreeGiftsCollectedToday};
  return {StoredTime(std::get<0>(*row)), std::get<1>(*row)};
}

/// Stores the count, and puts its copy and the gift in the record for the client to read.
void KeepCount(const Player& player, UserSecondaryData& secondary, const GiftCount& count) {
  player.context.database.Run("INSERT OR REPLACE INTO daily_gifts VALUES (?, ?, ?)", player.id, count.created.Ticks(),
                              count.claimed);
  // Copies the whole gift from the title, which overwrites its creation time, so the time has to
  // be set after it.
  secondary.ActiveStoreDailyGift = player.context.title.economy.dailyGift;
  secondary.ActiveStoreDailyGift.CreationTime = count.created;
  secondary.NumFreeGiftsCollectedToday = count.claimed;
  player.Save(secondary);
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
  // RenewDailyGift saves the record itself, with the gift and its count filled in, so a plain
  // default record is not enough here.
  if (!player.Has<UserSecondaryData>())
    RenewDailyGift(player);
  if (player.Load<UserCoreData>().EquippedBean.empty())
    player.Edit<UserCoreData>([](auto& core) { core.EquippedBean = DefaultPlayerValues::DefaultBeanName; });
  // Takes the flag from a player whom the settings no longer allow to be a developer.
  if (!MayBeDeveloper(player) && Statistic::IsDev().Of(player) == 1)
    Statistic::IsDev().Set(player, 0);

  // The client asks for an area's completion only just after its last purchase, and would otherwise be stuck.
  if (WorldProgress world(player); world.IsActiveAreaBuilt())
    world.CompleteActiveArea();
  // Joining edits the core record, so it comes after that record has been created.
  JoinRunningEvent(player);
}

void ResetAccount(const Player& player) {
  Database& database = player.context.database;
  // The row in players is kept, and only its joined event is cleared, so the player keeps their id
  // and can join the running event anew.
  static constexpr std::array<Sql, 9> wipes{"DELETE FROM objects WHERE player = ?",
                                            "DELETE FROM player_data WHERE player = ?",
                                            "DELETE FROM balances WHERE player = ?",
                                            "DELETE FROM items WHERE player = ?",
                                            "DELETE FROM event_prizes WHERE player = ?",
                                            "DELETE FROM daily_quests WHERE player = ?",
                                            "DELETE FROM daily_gifts WHERE player = ?",
                                            "DELETE FROM adverts_watched WHERE player = ?",
                                            "UPDATE players SET event_start = NULL WHERE id = ?"};
  for (const Sql wipe : wipes)
    database.Run(wipe, player.id);
  // The developer flag is a statistic too, and is the one spared here.
  database.Run("DELETE FROM statistics WHERE player = ? AND name <> ?", player.id, Statistic::IsDev().name);
  // The wipes must be finished first: StartMarks skips rows that exist, and Endow adds to the
  // balances.
  Endow(player);
}

bool MayBeDeveloper(const Player& player) {
  const HostSettings& settings = player.context.settings;
  return settings.allowDevelopers || settings.developers.contains(player.id);
}

// Needs both the permission in the settings and the player's own flag set to 1, so the flag alone
// gives nothing.
bool IsDeveloper(const Player& player) {
  return MayBeDeveloper(player) && Statistic::IsDev().Of(player) == 1;
}

UserSecondaryData StampRewardedAdvert(const Player& player) {
  return player.Edit<UserSecondaryData>([&](auto& secondary) { secondary.LastRewardAdUTC = player.context.now; });
}

UserSecondaryData RenewDailyGift(const Player& player) {
  const Context& context = player.context;
  auto secondary = player.Load<UserSecondaryData>();
  GiftCount count = CountedGifts(player, secondary);
  // The new day runs from the moment of renewal, not from midnight or from the old gift's time.
  if (context.DayHasPassedSince(count.created))
    count = {context.now, 0};
  KeepCount(player, secondary, count);
  return secondary;
}

bool ClaimDailyGift(const Player& player) {
  const Context& context = player.context;
  auto secondary = player.Load<UserSecondaryData>();
  GiftCount count = CountedGifts(player, secondary);
  // A gift that is a day old is not paid until RenewDailyGift has replaced it. With a limit of 3,
  // claims are paid at counts 0, 1 and 2, and the fourth is turned down.
  const bool isPaid =
      !context.DayHasPassedSince(count.created) && count.claimed < context.title.settings.NumDailyGiftsClaimable;
  if (isPaid) {
    Inventory(player).Pay(context.title.economy.dailyGift);
    ++count.claimed;
    // The copy replaces both times of the last claimed gift, so they are filled in afterwards.
    secondary.LastClaimedStoreDailyGift = context.title.economy.dailyGift;
    secondary.LastClaimedStoreDailyGift.CreationTime = count.created;
    secondary.LastClaimedStoreDailyGift.ClaimTime = context.now;
  }
  // Runs for an unpaid claim too, which puts the host's count back over whatever the record held.
  KeepCount(player, secondary, count);
  return isPaid;
}

} // namespace Kivo4::Host
