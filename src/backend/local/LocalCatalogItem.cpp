/*
 * Serves one authored catalogue item, checking each part when it is read. Custom data and prices
 * are converted from their authored lists on first use and then kept, so later edits to those
 * lists are not seen.
 */
#include "backend/local/LocalCatalogItem.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Register.h"

#include <nlohmann/json.hpp>

using namespace Engine;

namespace Nimbrel::LocalServer {

// Pairs each authored name with its member. The two caches and ItemCatalogVersion are left out
// because they are filled in at run time.
ENGINE_REGISTER(LocalCatalogItem, type) {
  type.Base<Asset>()
      .Field("itemId", &LocalCatalogItem::itemId)
      .Field("itemClass", &LocalCatalogItem::itemClass)
      .Field("displayName", &LocalCatalogItem::displayName)
      .Field("stacks", &LocalCatalogItem::stacks)
      .Field("consumable", &LocalCatalogItem::consumable)
      .Field("usagePeriodSeconds", &LocalCatalogItem::usagePeriodSeconds)
      .Field("supportedVersions", &LocalCatalogItem::supportedVersions)
      .Field("customData", &LocalCatalogItem::customData)
      .Field("virtualCurrencyPrices", &LocalCatalogItem::virtualCurrencyPrices)
      .Field("bundleItems", &LocalCatalogItem::bundleItems)
      .Field("bundleCurrencies", &LocalCatalogItem::bundleCurrencies);
}

const std::string& LocalCatalogItem::ItemId() const {
  if (!itemId)
    throw InvalidOperationException("itemId has not been set on local catalog item: " + Name());
  return *itemId;
}

// A consumable with 0 seconds gives a zero span, not none; none means that the item is not
// consumable. With 3600 the span is one hour.
std::optional<TimeSpan> LocalCatalogItem::UsagePeriod() const {
  return consumable ? std::optional(TimeSpan::FromSeconds(usagePeriodSeconds)) : std::nullopt;
}

// The cache is set only after every entry has parsed, so a bad entry throws again on the next read
// and no partial object is ever returned.
const Json& LocalCatalogItem::CustomData() const {
  if (!customDataCache) {
    Json parsed = Json::object();
    for (const CustomDataEntry& entry : customData)
      if (!parsed.emplace(entry.Key, ParseJson(entry.Value, Name())).second)
        throw ArgumentException("The custom data of " + Name() + " repeats the key " + entry.Key);
    customDataCache = std::make_shared<const Json>(std::move(parsed));
  }
  return *customDataCache;
}

auto LocalCatalogItem::VirtualCurrencyPrices() const -> const Prices& {
  if (!pricesCache) {
    Prices prices;
    for (const VirtualCurrencyPrice& price : virtualCurrencyPrices) {
      // Checked first because the assignment below would silently replace the earlier price.
      if (prices.contains(price.CurrencyCode))
        throw ArgumentException("The prices of " + Name() + " repeat the currency " + price.CurrencyCode);
      prices[price.CurrencyCode] = static_cast<std::uint32_t>(price.Cost);
    }
    pricesCache = std::move(prices);
  }
  return *pricesCache;
}

// Parsed anew on each call, unlike the cached parts.
Kivo4::VersionRange LocalCatalogItem::SupportedVersions() const {
  if (IsBlank(supportedVersions))
    throw InvalidOperationException("supportedVersions has not been set on local catalog item: " + Name());
  return Kivo4::VersionRange(supportedVersions);
}

} // namespace Nimbrel::LocalServer
