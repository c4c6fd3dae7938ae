/*
 * Answers the catalogue, inventory, currency and purchase calls of an authenticated player. The
 * handlers work on an Inventory built for the caller and on the title's fixed data, and refuse by
 * throwing, which also takes back what they had already written. The object at the end enters them
 * in the CallTable.
 */
#include "sdk/playfab/EconomyCalls.h"
#include "host/calls/CallTable.h"
#include "host/rules/Growth.h"
#include "host/store/Inventory.h"

namespace Kivo4::Host {

using namespace PlayFab;

namespace {

GetCatalogItemsResult GetCatalogItems(const Player& player, const GetCatalogItemsRequest& request) {
  const Title& title = player.context.title;
  const std::string version = request.CatalogVersion.value_or("");
  // No version asked for means the first row; an unknown one gives an empty catalogue. The items
  // are the same for every version, and only the version stamped on them differs.
  const auto row = std::ranges::find_if(
      title.versions, [&](const VersionRow& each) { return version.empty() || each.CatalogVersion == version; });
  GetCatalogItemsResult result;
  if (row != title.versions.end())
    for (const CatalogItem& item : title.catalogue)
      result.Catalog.emplace_back(item).CatalogVersion = row->CatalogVersion;
  return result;
}

GetUserInventoryResult GetUserInventory(const Player& player, const GetUserInventoryRequest&) {
  const Inventory inventory(player);
  return {.Inventory = inventory.Items(), .VirtualCurrency = inventory.Balances()};
}

/// The game pays through its functions, which know what is owed. The hosted service refuses this call by default.
ModifyUserVirtualCurrencyResult AddCurrency(const Player&, const AddUserVirtualCurrencyRequest&) {
  throw CallError(ErrorCode::APINotEnabledForGameClientAccess, "A client may not add currency");
}

ModifyUserVirtualCurrencyResult SubtractCurrency(const Player& player,
                                                 const SubtractUserVirtualCurrencyRequest& request) {
  Inventory inventory(player);
  if (!inventory.Take(request.VirtualCurrency, request.Amount))
    throw CallError(ErrorCode::InsufficientFunds, "The balance is too low");
  // Read after the taking: 30 from a balance of 100 reports 70 and a change of -30.
  return {inventory.Balance(request.VirtualCurrency), -request.Amount, player.id, request.VirtualCurrency};
}

ConsumeItemResult ConsumeItem(const Player& player, const ConsumeItemRequest& request) {
  // Needed before the comparison with the remaining uses, which a count of -3 would pass.
  if (request.ConsumeCount < 1)
    throw CallError(ErrorCode::InvalidParams, "The count is below 1");
  Inventory inventory(player);
  const auto item = inventory.FindInstance(request.ItemInstanceId);
  if (!item)
    throw CallError(ErrorCode::ItemNotFound, "The player has no such item");
  // An item without a use count is taken to have 0 uses, so it cannot be consumed. With 2 left, a
  // count of 2 passes and 3 is refused.
  if (item->RemainingUses.value_or(0) < request.ConsumeCount)
    throw CallError(ErrorCode::NoRemainingUses, "The item has not that many uses");
  return {request.ItemInstanceId, inventory.Remove(*item, request.ConsumeCount)};
}

struct Receipt {
  std::string orderId;
  std::string productId;

  ENGINE_RECORD(orderId, productId);
};

Receipt ReadReceipt(const std::string& text) {
  try {
    return Engine::FromJsonText<Receipt>(text);
  } catch (const Engine::JsonException&) {
    // Left as a JsonException, this would be answered as an internal error instead of a fault in
    // the receipt.
    throw CallError(ErrorCode::InvalidReceipt, "The receipt is malformed");
  }
}

/// No money moves here, so a receipt's form is checked and its signature is not.
ValidateGooglePlayPurchaseResult ValidatePurchase(const Player& player,
                                                  const ValidateGooglePlayPurchaseRequest& request) {
  const Receipt receipt = ReadReceipt(request.ReceiptJson);
  const Product* product = player.context.title.FindProduct(receipt.productId);
  // The null test must stay ahead of CustomText, which reads through the pointer. A product
  // without a store id cannot be bought this way.
  if (receipt.orderId.empty() || !product || product->CustomText("android_iap_id").empty())
    throw CallError(ErrorCode::InvalidReceipt, "The receipt names no order or no product of the store");
  // An order already on record makes the insert change no row, and the zero is what tells a
  // repeat. Recording the order and granting the product share one transaction, so neither is
  // stored without the other.
  if (!player.context.database.Run("INSERT OR IGNORE INTO orders VALUES (?, ?)", receipt.orderId, player.id))
    throw CallError(ErrorCode::ReceiptAlreadyUsed, "The order has been granted already");
  // Every order is kept for good, and any caller may make one up.
  player.context.growth.RequireRoom(player.context, 0, "purchases");

  Inventory(player).Grant(*product);
  // The answer shows the product itself as a single item, built from the title's data and not read
  // back from the inventory.
  const ItemInstance unpacked{.ItemId = product->ItemId,
                              .ItemInstanceId = NewId(),
                              .ItemClass = product->ItemClass,
                              .DisplayName = product->DisplayName,
                              .PurchaseDate = player.context.now};
  return {.Fulfillments = {{.FulfilledItems = {unpacked}}}};
}

// Each handler's parameter types choose the Enter overload, and its request type supplies path and
// credential. A handler left out of this list cannot be called.
const CallTable calls(GetCatalogItems, GetUserInventory, AddCurrency, SubtractCurrency, ConsumeItem, ValidatePurchase);

} // namespace

} // namespace Kivo4::Host
