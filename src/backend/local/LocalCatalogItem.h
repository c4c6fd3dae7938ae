#pragma once

#include "backend/interfaces/ICatalogItem.h"
#include "backend/models/Version.h"
#include "engine/content/Asset.h"
#include "engine/reflect/Record.h"

namespace Nimbrel::LocalServer {

/// An item of a catalogue that is written as content. What is wrong with one shows when that part of it is read.
class LocalCatalogItem : public Engine::Asset, public Kivo4::ICatalogItem {
public:
  struct CustomDataEntry {
    std::string Key;
    /// One JSON value as text.
    std::string Value;
    ENGINE_RECORD(Key, Value);
  };

  struct VirtualCurrencyPrice {
    std::string CurrencyCode;
    int Cost = 0;
    ENGINE_RECORD(CurrencyCode, Cost);
  };

  const std::string& ItemId() const override;
  const std::string& DisplayName() const override { return displayName; }
  const std::string& ItemClass() const override { return itemClass; }
  bool Stacks() const override { return stacks; }
  bool Consumable() const override { return consumable; }
  std::optional<Engine::TimeSpan> UsagePeriod() const override;
  const Engine::Json& CustomData() const override;
  const Prices& VirtualCurrencyPrices() const override;
  const std::vector<Kivo4::BundledItem>& BundleItems() const override { return bundleItems; }
  const std::vector<Kivo4::BundledItem>& BundleCurrencies() const override { return bundleCurrencies; }
  Kivo4::VersionRange SupportedVersions() const;

  /// The catalogue in which the inventory adapter found it.
  std::string ItemCatalogVersion;

private:
  std::optional<std::string> itemId;
  std::string itemClass;
  std::string displayName;
  bool stacks = true;
  bool consumable = true;
  int usagePeriodSeconds = 0;
  std::string supportedVersions;
  std::vector<CustomDataEntry> customData;
  std::vector<VirtualCurrencyPrice> virtualCurrencyPrices;
  std::vector<Kivo4::BundledItem> bundleItems;
  std::vector<Kivo4::BundledItem> bundleCurrencies;

  mutable std::shared_ptr<const Engine::Json> customDataCache;
  mutable std::optional<Prices> pricesCache;

  ENGINE_TYPE(LocalCatalogItem);
};

using LocalCatalog = std::vector<std::shared_ptr<LocalCatalogItem>>;
/// By catalogue version.
using LocalCatalogs = Engine::OrderedMap<std::string, LocalCatalog>;

} // namespace Nimbrel::LocalServer
