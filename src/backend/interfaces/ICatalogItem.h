#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/TimeSpan.h"
#include "engine/reflect/Record.h"

#include <memory>
#include <optional>

namespace Kivo4 {

/// So much of an item or a currency.
struct BundledItem {
  std::string Id;
  int Quantity = 0;

  bool operator==(const BundledItem&) const = default;
  ENGINE_RECORD(Id, Quantity);
};

class ICatalogItem {
public:
  using Prices = Engine::OrderedMap<std::string, std::uint32_t>;

  virtual ~ICatalogItem() = default;

  virtual const std::string& ItemId() const = 0;
  virtual const std::string& DisplayName() const = 0;
  virtual const std::string& ItemClass() const = 0;
  virtual bool Stacks() const = 0;
  virtual bool Consumable() const = 0;
  virtual std::optional<Engine::TimeSpan> UsagePeriod() const = 0;
  /// Always an object; `CatalogItemCustomDataKeys` names its members.
  virtual const Engine::Json& CustomData() const = 0;
  /// By currency code, in the catalogue's order.
  virtual const Prices& VirtualCurrencyPrices() const = 0;
  virtual const std::vector<BundledItem>& BundleItems() const = 0;
  virtual const std::vector<BundledItem>& BundleCurrencies() const = 0;
};

using CatalogItemList = std::vector<std::shared_ptr<ICatalogItem>>;

} // namespace Kivo4
