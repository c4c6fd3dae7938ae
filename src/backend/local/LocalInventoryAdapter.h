/*
 * Declares the inventory part of the local back end: catalogue queries, and operations that answer
 * with the inventory once it has changed. The catalogues are set at construction, while the
 * inventory pointer is shared state that a change of user swaps. `Current` guards that pointer,
 * `Change` wraps an edit in the delay, rollback and save, and `ChangeItem` narrows this to one
 * owned item. A caller that keeps the returned object sees later changes in it, until another
 * user's inventory takes its place.
 */
#pragma once

#include "backend/interfaces/IInventoryInterface.h"
#include "backend/local/LocalInventory.h"

namespace Nimbrel::LocalServer {

/// Keeps the active user's inventory in memory and saves it with every change. Each operation gives the live inventory.
class LocalInventoryAdapter final : public Engine::Object, public Kivo4::IInventoryInterface {
  using Token = Engine::CancellationToken;
  using InventoryTask = Kivo4::InventoryTask;
  using Item = std::shared_ptr<Kivo4::IInventoryItem>;

public:
  LocalInventoryAdapter(LocalCatalogs catalogItems, float simulatedDelay);

  // The JSON is ignored. This gives the inventory in memory without a delay, and throws when
  // `Current` does.
  std::shared_ptr<Kivo4::IInventory> ParseInventory(const Engine::Json&) const override { return Current(); }
  /// Without a version, the first catalogue.
  Engine::Task<Kivo4::CatalogItemList> GetCatalogAsync(std::string catalogVersion = {}, Token token = {}) override;
  // A call without arguments resolves here, because the interface's form below needs its bool.
  InventoryTask GetInventoryAsync(Token token = {});

  InventoryTask GrantItemAsync(std::shared_ptr<Kivo4::ICatalogItem> item, int amount, Token token = {}) override;
  /// The item's own catalogue is used, whatever `catalogVersion` says.
  InventoryTask PurchaseItemAsync(std::shared_ptr<Kivo4::ICatalogItem> item, std::string currencyCode, int amount,
                                  std::string catalogVersion = {}, Token token = {});
  InventoryTask RevokeItemAsync(Item item, int amount, Token token = {}) override;
  InventoryTask RevokeItemsAsync(std::vector<Kivo4::ItemInventoryQuantity> items, Token token = {}) override;
  InventoryTask GrantVirtualCurrencyAsync(std::string currencyCode, int amount, Token token = {}) override;
  InventoryTask SubtractVirtualCurrencyAsync(std::string currencyCode, int amount, Token token = {}) override;

  InventoryTask SetItemCustomDataAsync(Item item, std::string key, Engine::Json value, Token token = {}) override;
  InventoryTask SetItemCustomDataAsync(Item item, std::vector<Kivo4::ItemCustomData> values, Token token = {}) override;
  InventoryTask DeleteItemCustomDataAsync(Item item, std::string key, Token token = {}) override;
  InventoryTask DeleteItemCustomDataAsync(Item item, std::vector<std::string> keys, Token token = {}) override;

  std::shared_ptr<Kivo4::IInventory> ApplyChangesToInventory(const Kivo4::IInventory&, const Kivo4::CurrencyBalances&,
                                                             const std::vector<Engine::Json>&) const override {
    throw Engine::NotImplementedException();
  }
  // Throws from the call itself, before there is a task to await.
  InventoryTask GetInventoryAsync(bool, Token = {}) override { throw Engine::NotImplementedException(); }

private:
  void OnNewUser();
  /// Throws after a failed load, so that the file that could not be read is never saved over.
  std::shared_ptr<LocalInventory> Current() const;
  const LocalCatalog& CatalogOf(const std::shared_ptr<Kivo4::ICatalogItem>& item) const;
  // `change` may throw to abandon the operation; its partial edits are then undone and not saved.
  InventoryTask Change(Token token, Engine::Delegate<void(LocalInventory&)> change);
  InventoryTask ChangeItem(Item item, Token token, Engine::Delegate<void(LocalInventoryItem&)> change);

  // By version. `CatalogOf` hands out references into this map, so it must not be altered after
  // construction.
  LocalCatalogs catalogItems;
  float simulatedDelay;
  // Empty until the first user arrives, so `Current` does not throw before then. Null stands only
  // for a load that failed.
  std::shared_ptr<LocalInventory> localInventory = std::make_shared<LocalInventory>();
};

} // namespace Nimbrel::LocalServer
