// The catalogue, the inventory and the virtual currencies.
#pragma once

#include "sdk/playfab/Wire.h"

namespace Sdk::PlayFab {

// The limits are independent: an item can run out by uses, by time or by both, and an absent field
// sets no such limit.
struct CatalogItemConsumableInfo {
  std::optional<std::uint32_t> UsageCount;
  // In seconds.
  std::optional<std::uint32_t> UsagePeriod;
  // Items that share a group add their periods together.
  std::optional<std::string> UsagePeriodGroup;

  ENGINE_RECORD(PLAYFAB_OPTIONAL(UsageCount), PLAYFAB_OPTIONAL(UsagePeriod), PLAYFAB_OPTIONAL(UsagePeriodGroup));
};

// What the player receives along with the item when it is granted. Currencies are keyed by their
// code, with the amount as the value.
struct CatalogItemBundleInfo {
  std::vector<std::string> BundledItems;
  std::vector<std::string> BundledResultTables;
  Map<std::uint32_t> BundledVirtualCurrencies;

  ENGINE_RECORD(BundledItems, BundledResultTables, BundledVirtualCurrencies);
};

// Unlike a bundle, a container gives up its contents only when it is opened.
struct CatalogItemContainerInfo {
  std::vector<std::string> ItemContents;
  // The catalogue item that opens the container; absent if none is needed.
  std::optional<std::string> KeyItemId;
  std::vector<std::string> ResultTableContents;
  Map<std::uint32_t> VirtualCurrencyContents;

  ENGINE_RECORD(ItemContents, PLAYFAB_OPTIONAL(KeyItemId), ResultTableContents, VirtualCurrencyContents);
};

/// `CustomData` is a JSON object written as a text.
struct CatalogItem {
  std::string ItemId;
  std::string ItemClass;
  std::string CatalogVersion;
  std::string DisplayName;
  std::optional<std::string> Description;
  std::optional<std::string> ItemImageUrl;
  std::vector<std::string> Tags;
  // Reading a value from it takes a second JSON parse, unlike the ready-made map in
  // `ItemInstance`.
  std::string CustomData;
  // Keyed by currency code. An item may list several currencies, which are alternatives and not a
  // sum.
  Map<std::uint32_t> VirtualCurrencyPrices;
  Map<std::uint32_t> RealCurrencyPrices;
  bool IsStackable = false;
  bool IsTradable = false;
  bool IsLimitedEdition = false;
  // Has a meaning only together with `IsLimitedEdition`.
  int InitialLimitedEditionCount = 0;
  bool CanBecomeCharacter = false;
  // An item with none of these three sections is a plain, durable one, so test each before reading
  // it.
  std::optional<CatalogItemConsumableInfo> Consumable;
  std::optional<CatalogItemBundleInfo> Bundle;
  std::optional<CatalogItemContainerInfo> Container;

  ENGINE_RECORD(PLAYFAB_REQUIRED(ItemId), ItemClass, CatalogVersion, DisplayName, PLAYFAB_OPTIONAL(Description),
                PLAYFAB_OPTIONAL(ItemImageUrl), Tags, CustomData, VirtualCurrencyPrices, RealCurrencyPrices,
                IsStackable, IsTradable, IsLimitedEdition, InitialLimitedEditionCount, CanBecomeCharacter,
                PLAYFAB_OPTIONAL(Consumable), PLAYFAB_OPTIONAL(Bundle), PLAYFAB_OPTIONAL(Container));
};

// One holding in a player's inventory. `ItemId` names the catalogue entry and `ItemInstanceId`
// this holding, so two separate swords share the first and differ in the second.
struct ItemInstance {
  std::string ItemId;
  std::string ItemInstanceId;
  std::string ItemClass;
  std::string CatalogVersion;
  std::string DisplayName;
  std::optional<Engine::DateTime> PurchaseDate;
  std::optional<Engine::DateTime> Expiration;
  // Absent for an item that is not limited by uses, which is different from 0.
  std::optional<int> RemainingUses;
  // Tells how many uses a grant or purchase added to a stack, not how many it now has.
  std::optional<int> UsesIncrementedBy;
  std::optional<std::string> Annotation;
  // Ties an item to the bundle it came from; absent for one granted by itself.
  std::optional<std::string> BundleParent;
  std::vector<std::string> BundleContents;
  Map<std::string> CustomData;
  std::optional<std::string> UnitCurrency;
  std::uint32_t UnitPrice = 0;

  ENGINE_RECORD(ItemId, ItemInstanceId, ItemClass, CatalogVersion, DisplayName, PLAYFAB_OPTIONAL(PurchaseDate),
                PLAYFAB_OPTIONAL(Expiration), PLAYFAB_OPTIONAL(RemainingUses), PLAYFAB_OPTIONAL(UsesIncrementedBy),
                PLAYFAB_OPTIONAL(Annotation), PLAYFAB_OPTIONAL(BundleParent), BundleContents, CustomData,
                PLAYFAB_OPTIONAL(UnitCurrency), UnitPrice);
};

// For a currency that refills by itself. The refill stops at `RechargeMax`, though the balance can
// be raised above that by adding currency.
struct VirtualCurrencyRechargeTime {
  int RechargeMax = 0;
  Engine::DateTime RechargeTime;
  int SecondsToRecharge = 0;

  ENGINE_RECORD(RechargeMax, RechargeTime, SecondsToRecharge);
};

struct GetCatalogItemsResult {
  std::vector<CatalogItem> Catalog;

  ENGINE_RECORD(Catalog);
};

// Like the other requests here, it carries its path, its credential and its reply type, so the
// request type alone describes the whole call.
struct GetCatalogItemsRequest {
  static constexpr Endpoint Call{"/Client/GetCatalogItems", Credential::SessionTicket};
  using Result = GetCatalogItemsResult;

  // Left out, it means the title's default catalogue.
  std::optional<std::string> CatalogVersion{};

  ENGINE_RECORD(PLAYFAB_OPTIONAL(CatalogVersion));
};

struct GetUserInventoryResult {
  std::vector<ItemInstance> Inventory;
  Map<int> VirtualCurrency;
  // Keyed by the same codes as `VirtualCurrency`, but only for currencies that recharge, so a
  // lookup may find nothing.
  Map<VirtualCurrencyRechargeTime> VirtualCurrencyRechargeTimes;

  ENGINE_RECORD(PLAYFAB_REQUIRED(Inventory), VirtualCurrency, VirtualCurrencyRechargeTimes);
};

// Has no fields, because the session ticket already tells whose inventory is meant.
struct GetUserInventoryRequest {
  static constexpr Endpoint Call{"/Client/GetUserInventory", Credential::SessionTicket};
  using Result = GetUserInventoryResult;

  ENGINE_RECORD();
};

// Shared by adding and subtracting. `Balance` is the amount after the change, so it can replace a
// locally kept one.
struct ModifyUserVirtualCurrencyResult {
  int Balance = 0;
  int BalanceChange = 0;
  std::string PlayFabId;
  std::string VirtualCurrency;

  ENGINE_RECORD(Balance, BalanceChange, PlayFabId, VirtualCurrency);
};

struct AddUserVirtualCurrencyRequest {
  static constexpr Endpoint Call{"/Client/AddUserVirtualCurrency", Credential::SessionTicket};
  using Result = ModifyUserVirtualCurrencyResult;

  std::string VirtualCurrency{};
  int Amount = 0;

  ENGINE_RECORD(PLAYFAB_REQUIRED(VirtualCurrency), PLAYFAB_REQUIRED(Amount));
};

// The endpoint gives the direction: to spend 50, `Amount` is 50 and not -50.
struct SubtractUserVirtualCurrencyRequest {
  static constexpr Endpoint Call{"/Client/SubtractUserVirtualCurrency", Credential::SessionTicket};
  using Result = ModifyUserVirtualCurrencyResult;

  std::string VirtualCurrency{};
  int Amount = 0;

  ENGINE_RECORD(PLAYFAB_REQUIRED(VirtualCurrency), PLAYFAB_REQUIRED(Amount));
};

struct ConsumeItemResult {
  std::string ItemInstanceId;
  int RemainingUses = 0;

  ENGINE_RECORD(ItemInstanceId, RemainingUses);
};

// Takes the instance id and not the catalogue id, since the uses come off one particular stack.
struct ConsumeItemRequest {
  static constexpr Endpoint Call{"/Client/ConsumeItem", Credential::SessionTicket};
  using Result = ConsumeItemResult;

  std::string ItemInstanceId{};
  // Starts at 0, so the caller has to set it even to use up a single one.
  int ConsumeCount = 0;

  ENGINE_RECORD(PLAYFAB_REQUIRED(ItemInstanceId), PLAYFAB_REQUIRED(ConsumeCount));
};

struct PurchaseReceiptFulfillment {
  std::vector<ItemInstance> FulfilledItems;

  ENGINE_RECORD(FulfilledItems);
};

// The items are two levels down: collecting all that was granted means going through each
// fulfilment and then its `FulfilledItems`.
struct ValidateGooglePlayPurchaseResult {
  std::vector<PurchaseReceiptFulfillment> Fulfillments;

  ENGINE_RECORD(Fulfillments);
};

struct ValidateGooglePlayPurchaseRequest {
  static constexpr Endpoint Call{"/Client/ValidateGooglePlayPurchase", Credential::SessionTicket};
  using Result = ValidateGooglePlayPurchaseResult;

  // Must be the exact text that Google Play supplied, because the signature covers it character by
  // character. Parsing it and writing it out again can break the match.
  std::string ReceiptJson{};
  std::string Signature{};
  std::optional<std::string> CatalogVersion{};
  std::optional<std::string> CurrencyCode{};
  // In hundredths of the currency: 4.99 is sent as 499.
  std::optional<std::uint32_t> PurchasePrice{};

  ENGINE_RECORD(PLAYFAB_REQUIRED(ReceiptJson), PLAYFAB_REQUIRED(Signature), PLAYFAB_OPTIONAL(CatalogVersion),
                PLAYFAB_OPTIONAL(CurrencyCode), PLAYFAB_OPTIONAL(PurchasePrice));
};

} // namespace Sdk::PlayFab
