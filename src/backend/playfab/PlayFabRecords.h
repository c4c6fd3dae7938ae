// The game's records, each built once from an answer of PlayFab.
#pragma once

#include "backend/interfaces/ICatalogItem.h"
#include "backend/interfaces/IInventory.h"
#include "backend/interfaces/ISocialInterface.h"
#include "sdk/playfab/EconomyCalls.h"
#include "sdk/playfab/PlayerCalls.h"

#include <nlohmann/json.hpp>

namespace Kivo4 {

// A catalogue entry copied out of PlayFab's answer, so it does not depend on the answer's
// lifetime. There are no setters; the getters hand out references that are good for as long as the
// record lives.
class PlayFabCatalogItem final : public ICatalogItem {
public:
  /// Throws for custom data that is not a JSON object.
  explicit PlayFabCatalogItem(const Sdk::PlayFab::CatalogItem& item);

  const std::string& ItemId() const override { return itemId; }
  const std::string& DisplayName() const override { return displayName; }
  const std::string& ItemClass() const override { return itemClass; }
  bool Stacks() const override { return stacks; }
  bool Consumable() const override { return consumable; }
  std::optional<Engine::TimeSpan> UsagePeriod() const override { return usagePeriod; }
  const Engine::Json& CustomData() const override { return customData; }
  const Prices& VirtualCurrencyPrices() const override { return prices; }
  const std::vector<BundledItem>& BundleItems() const override { return bundleItems; }
  // Uses the same pair as BundleItems, with a currency code in place of the item id and the amount
  // as the quantity.
  const std::vector<BundledItem>& BundleCurrencies() const override { return bundleCurrencies; }
  const std::string& ToString() const { return itemId; }

private:
  std::string itemId;
  std::string displayName;
  std::string itemClass;
  bool stacks;
  // True when the item has a usage period or a usage count above zero; an item without consumable
  // data stays false.
  bool consumable = false;
  std::optional<Engine::TimeSpan> usagePeriod;
  // An object in every case: blank text leaves this default, and the constructor rejects other
  // JSON types.
  Engine::Json customData = Engine::Json::object();
  Prices prices;
  std::vector<BundledItem> bundleItems;
  std::vector<BundledItem> bundleCurrencies;
};

// One held instance of an item. Its count is fixed at construction, so a change of uses is made by
// building a replacement with the second constructor; inventories that share the old object keep
// seeing the old count.
class PlayFabInventoryItem final : public IInventoryItem {
public:
  /// Throws for a custom value that is not JSON text.
  explicit PlayFabInventoryItem(const Sdk::PlayFab::ItemInstance& instance);
  /// A copy with another count.
  PlayFabInventoryItem(const IInventoryItem& item, int count);

  /// Not the inverse of the constructor: the class is left out, and custom texts lose their quotes.
  static Sdk::PlayFab::ItemInstance ToItemInstance(const IInventoryItem& item);

  const std::string& ItemId() const override { return itemId; }
  const std::string& ItemInstanceId() const override { return itemInstanceId; }
  const std::string& ItemClass() const override { return itemClass; }
  int Count() const override { return count; }
  std::optional<Engine::DateTime> Expires() const override { return expires; }
  const Engine::Json& CustomData() const override { return customData; }

private:
  std::string itemId;
  std::string itemInstanceId;
  std::string itemClass;
  // Remaining uses, or 1 when PlayFab gives none.
  int count;
  std::optional<Engine::DateTime> expires;
  Engine::Json customData = Engine::Json::object();
};

// A snapshot of items and currency balances. Its item pointers may be shared with other snapshots,
// as when changes are applied to an inventory, and that works because the items offer no way to
// modify them.
class PlayFabInventory final : public IInventory {
public:
  PlayFabInventory() = default;
  PlayFabInventory(InventoryItemList items, CurrencyBalances balances)
      : items(std::move(items)), balances(std::move(balances)) {}
  PlayFabInventory(const std::vector<Sdk::PlayFab::ItemInstance>& instances, CurrencyBalances balances);
  explicit PlayFabInventory(const Sdk::PlayFab::GetUserInventoryResult& result)
      : PlayFabInventory(result.Inventory, result.VirtualCurrency) {}

  const InventoryItemList& Items() const override { return items; }
  const CurrencyBalances& VirtualCurrency() const override { return balances; }

private:
  InventoryItemList items;
  CurrencyBalances balances;
};

class PlayFabFriend final : public Nimbrel::Server::IFriend {
public:
  // These texts are compared exactly with the tags in a friend's PlayFab data, so a changed
  // constant would no longer match tags already stored there.
  static constexpr const char* ReceivedRequestFriendTag = "ReceivedRequest";
  static constexpr const char* RequestPendingFriendTag = "RequestPending";
  static constexpr const char* FriendConfirmed = "FriendConfirmed";

  explicit PlayFabFriend(const Sdk::PlayFab::FriendInfo& info);
  explicit PlayFabFriend(const Sdk::PlayFab::UserAccountInfo& account);

  const std::string& Id() const override { return id; }
  const std::string& DisplayName() const override { return displayName; }
  Nimbrel::Server::FriendStatus Status() const override { return status; }
  const Engine::Json& CustomData() const override { return customData; }

private:
  std::string id;
  std::string displayName;
  // Stays like this for a record made from an account, and for a friend with none of the three
  // tags.
  Nimbrel::Server::FriendStatus status = Nimbrel::Server::FriendStatus::NotFriends;
  // Filled by neither constructor, so it stays an empty object.
  Engine::Json customData = Engine::Json::object();
};

} // namespace Kivo4
