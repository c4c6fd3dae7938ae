/*
 * Reads the catalogue and the player's inventory from PlayFab and carries out changes to the
 * inventory. The operations that send a request first make sure of the login; those that change
 * something then fetch the whole inventory again instead of computing the result.
 * ApplyChangesToInventory is the exception: it works changes that a server function has already
 * reported into a copy, through ItemLists, without asking PlayFab for the inventory. Either way
 * the caller gets a new inventory object and the one it held stays as it was.
 */
#include "backend/playfab/PlayFabInventoryAdapter.h"

#include "backend/interfaces/IServerService.h"
#include "backend/playfab/PlayFabRecords.h"
#include "backend/playfab/PlayFabServerAdapter.h"
#include "framework/services/Service.h"

namespace Kivo4 {

using namespace Engine;
using namespace Sdk::PlayFab;
using Nimbrel::GameFramework::Service;

namespace {

/// An inventory's items by catalogue id, while reported changes are worked into them.
class ItemLists {
public:
  explicit ItemLists(const IInventory& inventory) {
    for (const auto& item : inventory.Items())
      Add(item);
  }

  // A report with an ItemId is a grant; one without it tells of uses consumed from an instance
  // already held, whose item is looked up by instance id. A grant adds an entry if the item does
  // not stack or none is held yet. Otherwise the single existing stack takes the reported number
  // of uses.
  void Apply(const ItemInstance& reported, IServerService& server) {
    const bool granted = !reported.ItemId.empty();
    const std::string itemId = granted ? reported.ItemId : ItemIdOf(reported.ItemInstanceId);
    const auto catalogItem = server.GetCatalogItemLocal(itemId, false);
    if (!catalogItem)
      throw Exception("Catalog item not found for item: " + itemId);

    InventoryItemList& list = lists[itemId];
    if (granted) {
      if (!catalogItem->Stacks() || list.empty())
        return Add(std::make_shared<PlayFabInventoryItem>(reported));
      if (list.size() > 1)
        throw Exception("Unexpected item instances found for item " + itemId);
    } else {
      if (list.empty())
        throw Exception("Local item could not be found for consumed item instance!");
      if (!catalogItem->Stacks())
        throw Exception("Consuming non-stackable item!");
      // Only the front entry is updated below, so the report has to be about that very instance.
      if (list.front()->ItemInstanceId() != reported.ItemInstanceId)
        throw Exception("Modifying invalid item instance ID!");
    }
    // The reported number is the new total, not a difference: a stack of 5 with a report of 3 ends
    // at 3. A report without a number counts as 0 and removes the entry.
    SetRemainingUses(list, reported.RemainingUses.value_or(0));
  }

  InventoryItemList Items() const {
    InventoryItemList items;
    for (const auto& [itemId, list] : lists)
      items.insert(items.end(), list.begin(), list.end());
    return items;
  }

private:
  void Add(std::shared_ptr<IInventoryItem> item) {
    itemIds[item->ItemInstanceId()] = item->ItemId();
    lists[item->ItemId()].push_back(item);
  }

  std::string ItemIdOf(const std::string& instanceId) const {
    if (!itemIds.contains(instanceId))
      throw Exception("Local itemID could not be found for modified item instance!");
    return itemIds.at(instanceId);
  }

  // The list must not be empty; Apply has made sure of that on both of its paths.
  void SetRemainingUses(InventoryItemList& list, int uses) {
    if (uses > 0) {
      // The item object is shared with the inventory the lists were built from, so it is replaced,
      // not edited. Instance id, expiry and custom data come from the held item, and only the
      // count is new.
      list.front() = std::make_shared<PlayFabInventoryItem>(*list.front(), uses);
      return;
    }
    if (list.size() > 1)
      throw Exception("Unexpected item instances found for item " + list.front()->ItemId());
    // The id is read from the entry, so this has to come before the list is cleared.
    itemIds.erase(list.front()->ItemInstanceId());
    list.clear();
  }

  Map<InventoryItemList> lists;
  // Item id by instance id, for reports that carry no ItemId. Add and SetRemainingUses keep it in
  // step with `lists`.
  Map<std::string> itemIds;
};

template <class Request> Task<> Change(Request request, CancellationToken token) {
  const auto answer = co_await PlayFabServerAdapter::ClientAPI().Call(std::move(request));
  // Cancelling does not take the change back: PlayFab may have made it already. This check comes
  // first, so a cancelled call reports the cancellation even if PlayFab answered with an error.
  if (token.IsCancelled())
    throw InvalidOperationException("Operation canceled");
  PlayFabServerAdapter::VerifyPlayFabError(answer, true);
}

} // namespace

std::shared_ptr<IInventory> PlayFabInventoryAdapter::ParseInventory(const Json& json) const {
  return std::make_shared<PlayFabInventory>(FromJson<GetUserInventoryResult>(json));
}

Task<CatalogItemList> PlayFabInventoryAdapter::GetCatalogAsync(std::string catalogVersion, CancellationToken) {
  co_await serverAdapter.VerifyLoggedIn();
  const GetCatalogItemsResult result = co_await CallPlayFab(GetCatalogItemsRequest{
      .CatalogVersion =
          catalogVersion.empty() ? PlayFabServerAdapter::PlayFabVersion().CatalogVersion : catalogVersion});
  CatalogItemList items;
  for (const CatalogItem& item : result.Catalog)
    items.push_back(std::make_shared<PlayFabCatalogItem>(item));
  co_return items;
}

std::shared_ptr<IInventory>
PlayFabInventoryAdapter::ApplyChangesToInventory(const IInventory& currentInventory,
                                                 const CurrencyBalances& updatedCurrencies,
                                                 const std::vector<Json>& updatedItems) const {
  const auto server = Service::Get<IServerService>();
  // Works on its own lists, so a report that throws halfway leaves the current inventory
  // untouched.
  ItemLists lists(currentInventory);
  for (const Json& reported : updatedItems) {
    if (reported.is_null())
      throw Exception("Invalid response from cloudscript!");
    lists.Apply(FromJson<ItemInstance>(reported), *server);
  }
  CurrencyBalances balances = currentInventory.VirtualCurrency();
  // Reported balances replace the old ones: 100 held and 70 reported gives 70. Currencies that are
  // not reported keep their balance.
  for (const auto& [code, balance] : updatedCurrencies)
    balances[code] = balance;
  return std::make_shared<PlayFabInventory>(lists.Items(), std::move(balances));
}

InventoryTask PlayFabInventoryAdapter::GetInventoryAsync(bool fromLoginResult, CancellationToken) {
  co_await serverAdapter.VerifyLoggedIn();
  if (!fromLoginResult)
    co_return std::make_shared<PlayFabInventory>(co_await CallPlayFab(GetUserInventoryRequest{}));

  const auto user = serverAdapter.Authentication().ActivePlayFabUser();
  // A reference into the user's data, which is why `user` is kept in a local until the end.
  const auto& login = user->PlayFabLoginResponse();
  if (!login.UserInventory)
    throw InvalidOperationException("The login delivered no inventory");
  co_return std::make_shared<PlayFabInventory>(*login.UserInventory, login.UserVirtualCurrency);
}

InventoryTask PlayFabInventoryAdapter::GrantVirtualCurrencyAsync(std::string currencyCode, int amount,
                                                                 CancellationToken token) {
  co_await serverAdapter.VerifyLoggedIn();
  co_await Change(AddUserVirtualCurrencyRequest{.VirtualCurrency = currencyCode, .Amount = amount}, token);
  co_return co_await GetInventoryAsync(false, token);
}

InventoryTask PlayFabInventoryAdapter::RevokeItemAsync(std::shared_ptr<IInventoryItem> item, int amount,
                                                       CancellationToken token) {
  co_await serverAdapter.VerifyLoggedIn();
  // For zero or less nothing is consumed, and the caller still gets a freshly fetched inventory.
  if (amount > 0)
    co_await Change(ConsumeItemRequest{.ItemInstanceId = item->ItemInstanceId(), .ConsumeCount = amount}, token);
  co_return co_await GetInventoryAsync(false, token);
}

InventoryTask PlayFabInventoryAdapter::RevokeItemsAsync(std::vector<ItemInventoryQuantity> items,
                                                        CancellationToken token) {
  co_await serverAdapter.VerifyLoggedIn();
  // One positive count is enough to send the whole list, entries with a count of zero included;
  // with none, the server function is not called.
  if (std::ranges::any_of(items, [](const ItemInventoryQuantity& entry) { return entry.Count > 0; })) {
    RevokeItems::Request request;
    for (const auto& [count, item] : items) {
      // The request holds one count per instance, so a second entry would silently overwrite the
      // first. Throwing here comes before anything is sent.
      if (request.Items.contains(item->ItemInstanceId()))
        throw ArgumentException("The item instance " + item->ItemInstanceId() + " is listed twice.");
      request.Items[item->ItemInstanceId()] = count;
    }
    co_await Service::Get<IServerService>()->UserAccess()->RevokeItemsServerFunction(request, token);
  }
  co_return co_await GetInventoryAsync(false, token);
}

} // namespace Kivo4
