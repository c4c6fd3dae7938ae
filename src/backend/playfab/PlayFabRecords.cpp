/*
 * Converts PlayFab's answers into the game's catalogue, inventory and friend records. The
 * constructors do all the work, settling absent optional fields and parsing custom data, so the
 * getters merely return what is stored. ToItemInstance goes the other way for a single item.
 */
#include "backend/playfab/PlayFabRecords.h"

#include "engine/base/Strings.h"

namespace Kivo4 {

using namespace Engine;
using namespace Sdk::PlayFab;
using Nimbrel::Server::FriendStatus;

PlayFabCatalogItem::PlayFabCatalogItem(const CatalogItem& item)
    : itemId(item.ItemId), displayName(item.DisplayName), itemClass(item.ItemClass), stacks(item.IsStackable),
      prices(item.VirtualCurrencyPrices) {
  // A period or a count above zero makes the item consumable. A period of 0 is treated like none
  // and leaves usagePeriod unset.
  if (item.Consumable) {
    if (item.Consumable->UsagePeriod > 0u)
      usagePeriod = TimeSpan::FromSeconds(*item.Consumable->UsagePeriod);
    consumable = usagePeriod || item.Consumable->UsageCount > 0u;
  }

  if (item.Bundle) {
    // PlayFab repeats an id for each copy in the bundle, so the copies are counted: a, a, b
    // becomes a with 2 and b with 1.
    Map<int> quantities;
    for (const std::string& id : item.Bundle->BundledItems)
      ++quantities[id];
    for (const auto& [id, quantity] : quantities)
      bundleItems.push_back({id, quantity});
    for (const auto& [code, amount] : item.Bundle->BundledVirtualCurrencies)
      bundleCurrencies.push_back({code, static_cast<int>(amount)});
  }

  if (!IsBlank(item.CustomData))
    customData = ParseJson(item.CustomData, itemId);
  if (!customData.is_object())
    throw JsonException("The custom data of " + itemId + " is not an object.");
}

// An instance without RemainingUses is one item that is not used up, hence the count of 1.
PlayFabInventoryItem::PlayFabInventoryItem(const ItemInstance& instance)
    : itemId(instance.ItemId), itemInstanceId(instance.ItemInstanceId), itemClass(instance.ItemClass),
      count(instance.RemainingUses.value_or(1)), expires(instance.Expiration) {
  for (const auto& [key, text] : instance.CustomData)
    customData[key] = ParseJson(text, itemId);
}

PlayFabInventoryItem::PlayFabInventoryItem(const IInventoryItem& item, int count)
    : itemId(item.ItemId()), itemInstanceId(item.ItemInstanceId()), itemClass(item.ItemClass()), count(count),
      expires(item.Expires()), customData(item.CustomData()) {}

ItemInstance PlayFabInventoryItem::ToItemInstance(const IInventoryItem& item) {
  // RemainingUses is filled in every case, so an item that came without it goes back with 1.
  ItemInstance instance{.ItemId = item.ItemId(),
                        .ItemInstanceId = item.ItemInstanceId(),
                        .Expiration = item.Expires(),
                        .RemainingUses = item.Count()};
  for (const auto& [key, value] : item.CustomData().items())
    instance.CustomData[key] = value.is_string() ? value.get<std::string>() : JsonText(value, 2);
  return instance;
}

PlayFabInventory::PlayFabInventory(const std::vector<ItemInstance>& instances, CurrencyBalances balances)
    : balances(std::move(balances)) {
  for (const ItemInstance& instance : instances)
    items.push_back(std::make_shared<PlayFabInventoryItem>(instance));
}

PlayFabFriend::PlayFabFriend(const FriendInfo& info) : id(info.FriendPlayFabId), displayName(info.TitleDisplayName) {
  // The order of the tests decides when a friend has several tags: a received request wins over a
  // pending one, and that over a confirmed friendship. Without any of them the status stays
  // NotFriends.
  const auto tagged = [&info](const char* tag) { return std::ranges::count(info.Tags, tag) > 0; };
  if (tagged(ReceivedRequestFriendTag))
    status = FriendStatus::RequestReceived;
  else if (tagged(RequestPendingFriendTag))
    status = FriendStatus::RequestPending;
  else if (tagged(FriendConfirmed))
    status = FriendStatus::ConfirmedFriend;
}

// An account carries no tags, so the status stays NotFriends; a missing title name becomes empty
// text.
PlayFabFriend::PlayFabFriend(const UserAccountInfo& account)
    : id(account.PlayFabId), displayName(account.TitleInfo ? account.TitleInfo->DisplayName.value_or("") : "") {}

} // namespace Kivo4
