/*
 * Implements server functions as coroutines and collects them in a table by name. The two store
 * scripts read their JSON into a record, resolve its ids to live items and pass these to the
 * inventory adapter. The other three ignore their arguments and change nothing.
 */
#include "backend/local/LocalProxyScripts.h"

#include "backend/local/LocalInventoryAdapter.h"
#include "engine/reflect/Register.h"
#include "engine/tasks/Wait.h"

using namespace Engine;
using Nimbrel::LocalServer::LocalInventoryAdapter;

namespace Kivo4 {
namespace {

namespace StoreProxyScripts {

struct Purchase {
  std::string itemId;
  std::string currencyCode;
  int amount = 0;
  ENGINE_RECORD(itemId, currencyCode, (amount, "amount", Required));
};

struct Revocation {
  struct Entry {
    std::string itemInstanceId;
    int count = 0;
    ENGINE_RECORD(itemInstanceId, (count, "count", Required));
  };
  std::vector<Entry> items;
  ENGINE_RECORD((items, "items", Required));
};

Task<Json> PurchaseItem(Ref<LocalInventoryAdapter> inventory, Json args) {
  const auto purchase = FromJson<Purchase>(args);
  // Without a version this is the first catalogue only, so an item found just in another one
  // counts as missing. The list is kept in a local because `item` below is an iterator into it.
  const CatalogItemList catalog = co_await inventory->GetCatalogAsync();
  const auto item = std::ranges::find(catalog, purchase.itemId, &ICatalogItem::ItemId);
  if (item == catalog.end())
    throw KeyNotFoundException("There is no catalog item " + purchase.itemId);
  // The adapter waits again here, so a purchase takes the simulated delay twice.
  co_await inventory->PurchaseItemAsync(*item, purchase.currencyCode, purchase.amount);
  co_return Json::object();
}

Task<Json> RevokeItems(Ref<LocalInventoryAdapter> inventory, Json args) {
  const auto revocation = FromJson<Revocation>(args);
  // Copied, because `Items` returns a reference into an inventory that this statement holds only
  // for its own length. The copied pointers still refer to the owned items, as revoking by
  // identity needs.
  const InventoryItemList owned = (co_await inventory->GetInventoryAsync())->Items();
  // Every id is resolved before anything is revoked, so one unknown id fails the call with the
  // inventory untouched.
  std::vector<ItemInventoryQuantity> revoked;
  for (const Revocation::Entry& entry : revocation.items) {
    const auto item = std::ranges::find(owned, entry.itemInstanceId, &IInventoryItem::ItemInstanceId);
    if (item == owned.end())
      throw KeyNotFoundException("There is no inventory item " + entry.itemInstanceId);
    revoked.push_back({entry.count, *item});
  }
  // An empty request would otherwise still cost a second delay and a save.
  if (!revoked.empty())
    co_await inventory->RevokeItemsAsync(std::move(revoked));
  co_return Json::object();
}

} // namespace StoreProxyScripts

namespace UserProxyScripts {

Task<Json> NewUserSetup(Json) {
  co_return Json::object();
}
Task<Json> FlagAsDevUser(Json) {
  co_return Json::object();
}

} // namespace UserProxyScripts

namespace MinigamesProxyScripts {

Task<Json> MinigameCompleted(Json) {
  co_await Delay(0.1);
  co_return Json::object();
}

} // namespace MinigamesProxyScripts

} // namespace

ENGINE_REGISTER(LocalProxyScripts, type) {
  type.Base<Nimbrel::LocalServer::LocalProxyScripts>();
}

auto LocalProxyScripts::Scripts(Ref<LocalInventoryAdapter> inventory) const -> Table {
  // The keys are what callers' function names are matched against, without any prefix. Binding
  // stores a copy of `inventory` in each store script, which leaves the JSON as the only argument,
  // as `Table` requires.
  return {{"PurchaseItem", std::bind_front(&StoreProxyScripts::PurchaseItem, inventory)},
          {"RevokeItems", std::bind_front(&StoreProxyScripts::RevokeItems, inventory)},
          {"NewUserSetup", &UserProxyScripts::NewUserSetup},
          {"FlagAsDevUser", &UserProxyScripts::FlagAsDevUser},
          {"MinigameCompleted", &MinigamesProxyScripts::MinigameCompleted}};
}

} // namespace Kivo4
