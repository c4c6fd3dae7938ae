/*
 * Puts the game's inventory interface on top of PlayFab as one part of the server adapter, which
 * creates it and which it reaches through its base class. It declares no fields of its own, so
 * inventories belong to the callers, who pass the current one in when changes are to be applied to
 * it. Most operations are tasks, while parsing and applying changes finish within the call.
 */
#pragma once

#include "backend/interfaces/IInventoryInterface.h"
#include "backend/playfab/PlayFabAdapterPart.h"

namespace Kivo4 {

/// Reads and spends. Granting items and editing them is left to server functions, so those operations throw.
class PlayFabInventoryAdapter final : public PlayFabAdapterPart, public IInventoryInterface {
public:
  using PlayFabAdapterPart::PlayFabAdapterPart;

  // Expects JSON in the form of PlayFab's GetUserInventoryResult.
  std::shared_ptr<IInventory> ParseInventory(const Engine::Json& json) const override;
  Engine::Task<CatalogItemList> GetCatalogAsync(std::string catalogVersion, Engine::CancellationToken) override;
  std::shared_ptr<IInventory> ApplyChangesToInventory(const IInventory& currentInventory,
                                                      const CurrencyBalances& updatedCurrencies,
                                                      const std::vector<Engine::Json>& updatedItems) const override;
  // With `fromLoginResult` the inventory is the one delivered at login, so later changes are
  // missing from it; false asks PlayFab again.
  InventoryTask GetInventoryAsync(bool fromLoginResult, Engine::CancellationToken) override;
  /// Cancelling either of these two is noticed only when the back end has answered.
  InventoryTask RevokeItemAsync(std::shared_ptr<IInventoryItem> item, int amount, Engine::CancellationToken) override;
  InventoryTask GrantVirtualCurrencyAsync(std::string currencyCode, int amount, Engine::CancellationToken) override;
  InventoryTask RevokeItemsAsync(std::vector<ItemInventoryQuantity> items, Engine::CancellationToken) override;

  // Like the overrides below, this is not a coroutine, so the exception leaves the call itself and
  // not the awaiting of a task.
  InventoryTask GrantItemAsync(std::shared_ptr<ICatalogItem>, int, Engine::CancellationToken) override {
    throw Engine::NotImplementedException();
  }
  InventoryTask SubtractVirtualCurrencyAsync(std::string, int, Engine::CancellationToken) override {
    throw Engine::NotImplementedException();
  }
  InventoryTask SetItemCustomDataAsync(std::shared_ptr<IInventoryItem>, std::string, Engine::Json,
                                       Engine::CancellationToken) override {
    throw Engine::NotImplementedException();
  }
  InventoryTask SetItemCustomDataAsync(std::shared_ptr<IInventoryItem>, std::vector<ItemCustomData>,
                                       Engine::CancellationToken) override {
    throw Engine::NotImplementedException();
  }
  InventoryTask DeleteItemCustomDataAsync(std::shared_ptr<IInventoryItem>, std::string,
                                          Engine::CancellationToken) override {
    throw Engine::NotImplementedException();
  }
  InventoryTask DeleteItemCustomDataAsync(std::shared_ptr<IInventoryItem>, std::vector<std::string>,
                                          Engine::CancellationToken) override {
    throw Engine::NotImplementedException();
  }
};

} // namespace Kivo4
