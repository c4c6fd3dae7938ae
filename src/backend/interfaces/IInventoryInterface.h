/*
 * Declares how the game reads the catalogue and the player's inventory and how it asks for items,
 * currency and custom data to change. Work that may wait returns a task, while parsing and
 * applying reported changes are const and return their inventory directly. The task methods take
 * their arguments by value, so a caller's string, vector or JSON may go out of scope while the
 * task runs.
 */
#pragma once

#include "backend/interfaces/ICatalogItem.h"
#include "backend/interfaces/IInventory.h"
#include "engine/tasks/Task.h"

#include <nlohmann/json.hpp>

namespace Kivo4 {

// One key and the JSON value to store under it, so that several can be set on an item in one call.
struct ItemCustomData {
  std::string Key;
  Engine::Json Value;
};

/// Every change ends with the inventory as it then stands.
using InventoryTask = Engine::Task<std::shared_ptr<IInventory>>;

class IInventoryInterface {
public:
  virtual ~IInventoryInterface() = default;

  virtual std::shared_ptr<IInventory> ParseInventory(const Engine::Json& json) const = 0;
  /// Without a version, the one that serves this version of the game.
  virtual Engine::Task<CatalogItemList> GetCatalogAsync(std::string catalogVersion = {},
                                                        Engine::CancellationToken token = {}) = 0;
  /// A new inventory with the changes that a server function reported. Nothing is sent.
  virtual std::shared_ptr<IInventory> ApplyChangesToInventory(const IInventory& currentInventory,
                                                              const CurrencyBalances& updatedCurrencies,
                                                              const std::vector<Engine::Json>& updatedItems) const = 0;
  // As in IUserDataInterface, `fromLoginResult` accepts what came with the login instead of asking
  // again.
  virtual InventoryTask GetInventoryAsync(bool fromLoginResult, Engine::CancellationToken token = {}) = 0;

  // Takes a catalogue entry, since the player need not own the item yet; revoking takes an owned
  // instance instead.
  virtual InventoryTask GrantItemAsync(std::shared_ptr<ICatalogItem> item, int amount,
                                       Engine::CancellationToken token = {}) = 0;
  virtual InventoryTask RevokeItemAsync(std::shared_ptr<IInventoryItem> item, int amount,
                                        Engine::CancellationToken token = {}) = 0;
  // Each entry pairs an owned instance with how many to take from it. Both members have empty
  // defaults, 0 and null, so fill in both.
  virtual InventoryTask RevokeItemsAsync(std::vector<ItemInventoryQuantity> items,
                                         Engine::CancellationToken token = {}) = 0;
  virtual InventoryTask GrantVirtualCurrencyAsync(std::string currencyCode, int amount,
                                                  Engine::CancellationToken token = {}) = 0;
  virtual InventoryTask SubtractVirtualCurrencyAsync(std::string currencyCode, int amount,
                                                     Engine::CancellationToken token = {}) = 0;

  virtual InventoryTask SetItemCustomDataAsync(std::shared_ptr<IInventoryItem> inventoryItem, std::string key,
                                               Engine::Json value, Engine::CancellationToken token = {}) = 0;
  // Sets several keys of one item and yields one resulting inventory, where a call for each key
  // would yield one apiece.
  virtual InventoryTask SetItemCustomDataAsync(std::shared_ptr<IInventoryItem> inventoryItem,
                                               std::vector<ItemCustomData> values,
                                               Engine::CancellationToken token = {}) = 0;
  virtual InventoryTask DeleteItemCustomDataAsync(std::shared_ptr<IInventoryItem> inventoryItem, std::string key,
                                                  Engine::CancellationToken token = {}) = 0;
  // Name the vector type when passing two literals: a bare {"a", "b"} could also construct a
  // std::string from two pointers, which makes the call ambiguous with the overload above.
  virtual InventoryTask DeleteItemCustomDataAsync(std::shared_ptr<IInventoryItem> inventoryItem,
                                                  std::vector<std::string> keys,
                                                  Engine::CancellationToken token = {}) = 0;
};

} // namespace Kivo4
