#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"

#include <memory>

namespace Kivo4 {

/// One owned instance, or stack, of a catalogue item.
class IInventoryItem {
public:
  virtual ~IInventoryItem() = default;

  virtual const std::string& ItemId() const = 0;
  virtual const std::string& ItemInstanceId() const = 0;
  virtual const std::string& ItemClass() const = 0;
  virtual int Count() const = 0;
  virtual std::optional<Engine::DateTime> Expires() const = 0;
  /// Always an object.
  virtual const Engine::Json& CustomData() const = 0;
};

using InventoryItemList = std::vector<std::shared_ptr<IInventoryItem>>;
/// By currency code.
using CurrencyBalances = Engine::OrderedMap<std::string, int>;

class IInventory {
public:
  virtual ~IInventory() = default;

  virtual const InventoryItemList& Items() const = 0;
  virtual const CurrencyBalances& VirtualCurrency() const = 0;

  /// 0 for a currency that is not listed.
  int Balance(const std::string& currencyCode) const {
    const auto found = VirtualCurrency().find(currencyCode);
    return found == VirtualCurrency().end() ? 0 : found->second;
  }
};

struct ItemInventoryQuantity {
  int Count = 0;
  std::shared_ptr<IInventoryItem> Item;
};

} // namespace Kivo4
