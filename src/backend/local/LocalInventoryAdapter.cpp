/*
 * Serves catalogue and inventory requests from memory after a simulated delay. Every operation
 * that alters the inventory goes through `Change`, which waits out the delay, takes the live
 * inventory and hands the edit to `LocalInventory::Change`, so that a failed edit or save leaves
 * nothing behind. `ChangeItem` adds a lookup of the owned item on top. The inventory is replaced
 * whenever `FileUtilities::NewUser` fires, and a request works on the one that is current when its
 * delay ends.
 */
#include "backend/local/LocalInventoryAdapter.h"

#include "backend/local/FileUtilities.h"
#include "backend/local/SimulatedDelay.h"

using namespace Engine;
using namespace Kivo4;

namespace Nimbrel::LocalServer {

LocalInventoryAdapter::LocalInventoryAdapter(LocalCatalogs catalogs, float simulatedDelay)
    : catalogItems(std::move(catalogs)), simulatedDelay(simulatedDelay) {
  // Stamps each item with the version it is filed under, which `CatalogOf` later uses to get back
  // to its catalogue. An item should therefore be listed under one version only, since a second
  // would overwrite the stamp of the first.
  for (const auto& [version, catalog] : catalogItems)
    for (const auto& item : catalog)
      item->ItemCatalogVersion = version;
  FileUtilities::NewUser->Add({this, [this](const std::shared_ptr<LocalUser>&) { OnNewUser(); }});
}

void LocalInventoryAdapter::OnNewUser() {
  // Cleared first because `Load` may throw. The pointer then stays null and `Current` refuses to
  // work, where otherwise the previous user's inventory would stay in use.
  localInventory = nullptr;
  localInventory = LocalInventory::Load();
}

std::shared_ptr<LocalInventory> LocalInventoryAdapter::Current() const {
  if (!localInventory)
    throw InvalidOperationException("The user's inventory could not be loaded");
  return localInventory;
}

const LocalCatalog& LocalInventoryAdapter::CatalogOf(const std::shared_ptr<ICatalogItem>& item) const {
  // Must come before the cast: a null item also fails the cast, and the message for that failure
  // dereferences `item`.
  RequireArgument(item != nullptr, "_item");
  const auto* local = dynamic_cast<const LocalCatalogItem*>(item.get());
  if (!local)
    throw InvalidOperationException("Catalog item " + item->ItemId() + " is not a LocalCatalogItem");
  return catalogItems.at(local->ItemCatalogVersion);
}

Task<CatalogItemList> LocalInventoryAdapter::GetCatalogAsync(std::string catalogVersion, Token token) {
  return AfterDelay(simulatedDelay, token, [self = Ref(this), catalogVersion] {
    const LocalCatalogs& catalogs = self->catalogItems;
    // An empty version picks the first catalogue in the map's order. With no catalogues at all,
    // `begin` equals `end`, so that case ends in the same error.
    const auto found = catalogVersion.empty() ? catalogs.begin() : catalogs.find(catalogVersion);
    if (found == catalogs.end())
      throw InvalidOperationException("No catalog found with version: " + catalogVersion);
    return CatalogItemList(found->second.begin(), found->second.end());
  });
}

InventoryTask LocalInventoryAdapter::GetInventoryAsync(Token token) {
  // The return type is spelled out because `Current` gives a `LocalInventory` pointer, while the
  // task carries the interface.
  return AfterDelay(simulatedDelay, token,
                    [self = Ref(this)]() -> std::shared_ptr<IInventory> { return self->Current(); });
}

// The arguments are taken by value because this is a coroutine: it is suspended during the delay,
// when references into the caller could dangle.
InventoryTask LocalInventoryAdapter::Change(Token token, Delegate<void(LocalInventory&)> change) {
  co_await GetInventoryAsync(token);
  // Fetched after the wait, as a new user may have replaced the inventory meanwhile. The local
  // pointer also keeps this inventory alive until its change is done.
  const auto inventory = Current();
  inventory->Change([&] { change(*inventory); });
  co_return inventory;
}

InventoryTask LocalInventoryAdapter::ChangeItem(Item item, Token token, Delegate<void(LocalInventoryItem&)> change) {
  return Change(token, [item, change](LocalInventory& inventory) {
    // Both checks run inside the change, so a null item or one that is not owned fails after the
    // delay, before `change` is called.
    RequireArgument(item != nullptr, "_inventoryItem");
    change(inventory.Owned(item, "User does not own this item"));
  });
}

InventoryTask LocalInventoryAdapter::GrantItemAsync(std::shared_ptr<ICatalogItem> item, int amount, Token token) {
  return Change(token, [=, this](LocalInventory& inventory) { inventory.GrantItem(item, amount, CatalogOf(item)); });
}

InventoryTask LocalInventoryAdapter::PurchaseItemAsync(std::shared_ptr<ICatalogItem> item, std::string currencyCode,
                                                       int amount, std::string, Token token) {
  return Change(token, [=, this](LocalInventory& inventory) {
    inventory.PurchaseItem(item, currencyCode, amount, CatalogOf(item));
  });
}

InventoryTask LocalInventoryAdapter::RevokeItemAsync(Item item, int amount, Token token) {
  return RevokeItemsAsync({{amount, std::move(item)}}, token);
}

InventoryTask LocalInventoryAdapter::RevokeItemsAsync(std::vector<ItemInventoryQuantity> items, Token token) {
  // All entries share one change. If the third of three cannot be revoked, the first two are
  // restored as well.
  return Change(token, [items](LocalInventory& inventory) {
    for (const ItemInventoryQuantity& entry : items)
      inventory.RevokeItem(entry.Item, entry.Count);
  });
}

InventoryTask LocalInventoryAdapter::GrantVirtualCurrencyAsync(std::string currencyCode, int amount, Token token) {
  return Change(token, [=](LocalInventory& inventory) { inventory.AddVirtualCurrency(currencyCode, amount); });
}

InventoryTask LocalInventoryAdapter::SubtractVirtualCurrencyAsync(std::string currencyCode, int amount, Token token) {
  return Change(token,
                [=](LocalInventory& inventory) { inventory.AddVirtualCurrency(currencyCode, -std::int64_t{amount}); });
}

InventoryTask LocalInventoryAdapter::SetItemCustomDataAsync(Item item, std::string key, Json value, Token token) {
  return SetItemCustomDataAsync(std::move(item), {ItemCustomData{std::move(key), std::move(value)}}, token);
}

InventoryTask LocalInventoryAdapter::SetItemCustomDataAsync(Item item, std::vector<ItemCustomData> values,
                                                            Token token) {
  // Values are set in order, so of two entries with the same key the later one wins.
  return ChangeItem(std::move(item), token, [values](LocalInventoryItem& owned) {
    for (const ItemCustomData& entry : values)
      owned.SetCustomDataValue(entry.Key, entry.Value);
  });
}

InventoryTask LocalInventoryAdapter::DeleteItemCustomDataAsync(Item item, std::string key, Token token) {
  // The vector is named because bare braces around a string would match the single-key overload,
  // which is this method again.
  return DeleteItemCustomDataAsync(std::move(item), std::vector{std::move(key)}, token);
}

InventoryTask LocalInventoryAdapter::DeleteItemCustomDataAsync(Item item, std::vector<std::string> keys, Token token) {
  return ChangeItem(std::move(item), token, [keys](LocalInventoryItem& owned) {
    for (const std::string& key : keys)
      owned.DeleteCustomDataValue(key);
  });
}

} // namespace Nimbrel::LocalServer
