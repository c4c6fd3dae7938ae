/*
 * Keeps a player's balances and items as database rows, and joins items with the title's catalogue
 * when they are read. Rewards and bundles come down to two writes: `Add` for currency and an
 * upsert for an item. Changes to a balance read it first and then store the new figure. No
 * transaction is opened here, so a caller that needs several steps to hold together, or to vanish
 * together on a throw, must open one around them.
 */
#include "host/store/Inventory.h"

#include "host/Refusals.h"

using namespace Engine;

namespace Kivo4::Host {

namespace {

// Accepts 0 to 2147483647. The value arrives in 64 bits, so a sum or product too large for an int
// is caught before it is narrowed.
void RequireAmount(int64_t amount) {
  if (amount < 0 || !std::in_range<int>(amount))
    throw CallError(ErrorCode::InvalidParams, "The amount is negative or too large");
}

} // namespace

int Inventory::Balance(const std::string& currency) const {
  // `Store` does not check the currency itself; `Add` and `Take` are covered by reading the
  // balance here first. A player without a row has 0.
  if (currency != Coins && currency != Gems)
    throw CallError(ErrorCode::InvalidParams, "There is no such currency");
  return database.First<int>("SELECT amount FROM balances WHERE player = ? AND currency = ?", owner.id, currency)
      .value_or(0);
}

PlayFab::Map<int> Inventory::Balances() const {
  return {{Coins, Balance(Coins)}, {Gems, Balance(Gems)}};
}

void Inventory::Add(const std::string& currency, int64_t amount) {
  RequireAmount(amount);
  // Both terms fit an int, so the 64-bit sum cannot overflow, and `Store` refuses one past the int
  // range before writing.
  Store(currency, Balance(currency) + amount);
}

bool Inventory::Take(const std::string& currency, int64_t amount) {
  const int balance = Balance(currency);
  // Compared before the amount is checked, so one that is far too large is merely short. A
  // negative one passes this test and is refused next, or it would raise the balance: from 50,
  // taking 80 gives false, 20 leaves 30, and -5 throws.
  if (amount > balance)
    return false;
  RequireAmount(amount);
  Store(currency, balance - amount);
  return true;
}

void Inventory::Store(const std::string& currency, int64_t balance) {
  RequireAmount(balance);
  database.Run("INSERT OR REPLACE INTO balances VALUES (?, ?, ?)", owner.id, currency, balance);
}

bool Inventory::Owns(const std::string& itemId) const {
  return database.First<int>("SELECT 1 FROM items WHERE player = ? AND item = ?", owner.id, itemId).has_value();
}

std::vector<PlayFab::ItemInstance> Inventory::Items() const {
  std::vector<PlayFab::ItemInstance> items;
  for (const auto& [itemId, instanceId, granted, uses] : database.All<std::string, std::string, int64_t, int>(
           "SELECT item, instance, granted, uses FROM items WHERE player = ? ORDER BY rowid", owner.id)) {
    // An item that has left the catalogue is still listed, under its id and without a class.
    // Stored uses of 0 mean that it is not counted in uses.
    const Product* product = owner.context.title.FindProduct(itemId);
    items.push_back({.ItemId = itemId,
                     .ItemInstanceId = instanceId,
                     .ItemClass = product ? product->ItemClass : "",
                     .DisplayName = product ? product->DisplayName : itemId,
                     .PurchaseDate = StoredTime(granted),
                     .RemainingUses = uses > 0 ? std::optional(uses) : std::nullopt});
  }
  return items;
}

std::optional<PlayFab::ItemInstance> Inventory::FindInstance(const std::string& instanceId) const {
  const auto items = Items();
  const auto found = std::ranges::find(items, instanceId, &PlayFab::ItemInstance::ItemInstanceId);
  return found == items.end() ? std::nullopt : std::optional(*found);
}

void Inventory::Grant(const Product& product, int count) {
  if (product.Bundle) {
    // Amounts are multiplied in 64 bits, so 100 coins granted 3 times add 300. A bundle within the
    // bundle is unpacked with the same count, and no row is kept for the bundle itself.
    for (const auto& [currency, amount] : product.Bundle->BundledVirtualCurrencies)
      Add(currency, int64_t{amount} * count);
    for (const std::string& itemId : product.Bundle->BundledItems)
      Grant(*owner.context.title.FindProduct(itemId), count);
    return;
  }
  if (product.Consumable && !product.IsStackable)
    return;
  // A consumable of 5 uses granted twice adds 10, so 3 held become 13. Other items add 0, which
  // leaves an existing row with its first instance id and date. The total is known only after the
  // write, so taking back one that is too large needs a rollback by the caller.
  const int64_t added = product.Consumable ? int64_t{product.Consumable->UsageCount.value_or(1)} * count : 0;
  RequireAmount(database
                    .First<int64_t>("INSERT INTO items VALUES (?1, ?2, ?3, ?4, ?5)"
                                    " ON CONFLICT DO UPDATE SET uses = uses + ?5 RETURNING uses",
                                    owner.id, product.ItemId, NewId(), owner.context.now.Ticks(), added)
                    .value());
}

void Inventory::Grant(const std::string& itemId) {
  const Product* product = owner.context.title.FindProduct(itemId);
  if (!product)
    throw CallError(ErrorCode::ItemNotFound, "The catalogue has no " + itemId);
  Grant(*product);
}

int Inventory::Remove(const PlayFab::ItemInstance& item, int uses) {
  // Counts from the uses in `item`, not from the row, so it must be freshly read. Without a count
  // an item has one use; removing 9 of 5 leaves 0 and deletes the row.
  const int left = std::max(0, item.RemainingUses.value_or(1) - uses);
  if (left > 0)
    database.Run("UPDATE items SET uses = ? WHERE player = ? AND item = ?", left, owner.id, item.ItemId);
  else
    database.Run("DELETE FROM items WHERE player = ? AND item = ?", owner.id, item.ItemId);
  return left;
}

// Reward types other than these three pay nothing. A bean is granted by the name of its id, and
// throws when the catalogue lacks it.
void Inventory::Pay(const Reward& reward) {
  if (reward.RewardType == EReward::Coins)
    Add(Coins, reward.Amount);
  else if (reward.RewardType == EReward::Gems)
    Add(Gems, reward.Amount);
  else if (reward.RewardType == EReward::Bean)
    Grant(EnumName(reward.Id));
}

void Inventory::Pay(const std::vector<Reward>& rewards) {
  for (const Reward& reward : rewards)
    Pay(reward);
}

} // namespace Kivo4::Host
