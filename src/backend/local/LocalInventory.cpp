/*
 * Holds the local player's items and balances, changes them by granting, purchasing and revoking,
 * and stores them as one JSON file. The operations alter memory only; Change wraps them, saves
 * afterwards and restores the old state if anything throws. Item objects are shared with callers,
 * so ownership is decided by pointer and counts are altered in place.
 */
#include "backend/local/LocalInventory.h"

#include "backend/local/FileUtilities.h"
#include "engine/base/Strings.h"
#include "engine/storage/Files.h"

#include <fmt/format.h>

using namespace Engine;
using namespace Kivo4;

namespace Nimbrel::LocalServer {
namespace {

struct InventoryFile {
  std::vector<LocalInventoryItem> items;
  CurrencyBalances virtualCurrency;
  ENGINE_RECORD(items, virtualCurrency);
};

// The cast is unchecked. It holds because Load and Grant put nothing but LocalInventoryItem
// objects in the list, and Owned checks membership before casting.
LocalInventoryItem& AsLocal(IInventoryItem& item) {
  return static_cast<LocalInventoryItem&>(item);
}

// Copies the items by value in list order. Change relies on both: later edits do not reach the
// copies, and index i still matches.
InventoryFile Snapshot(const IInventory& inventory) {
  InventoryFile file{.virtualCurrency = inventory.VirtualCurrency()};
  for (const auto& item : inventory.Items())
    file.items.push_back(AsLocal(*item));
  return file;
}

// Sums are made in 64 bits and checked here, so 2147483647 + 1 throws instead of wrapping to a
// negative count.
int Narrowed(std::int64_t amount) {
  if (!std::in_range<int>(amount))
    throw ArgumentException(fmt::format("{} is more than an inventory can count.", amount));
  return static_cast<int>(amount);
}

const ICatalogItem& BundledIn(const LocalCatalog& catalog, const std::string& id) {
  for (const auto& item : catalog)
    if (item->ItemId() == id)
      return *item;
  throw InvalidOperationException("Could not find bundle item " + id + " in item catalog");
}

} // namespace

void RequireArgument(bool given, std::string_view parameter) {
  if (!given)
    throw ArgumentException(fmt::format("Value cannot be null: {}", parameter));
}

void LocalInventoryItem::AddCount(std::int64_t amount) {
  count = Narrowed(count + amount);
}

std::shared_ptr<LocalInventory> LocalInventory::Load() {
  const auto path = FileUtilities::GetFilenamePath(FileUtilities::InventoryFileName);
  // Reads without LoadFile, which turns failures into none: an exception here escapes instead of
  // passing for an empty inventory. A missing or blank file does give an empty one.
  const std::string text = DecodeText(Files::TryRead(path).value_or(""));
  auto inventory = std::make_shared<LocalInventory>();
  if (IsBlank(text))
    return inventory;

  auto file = FromJsonText<InventoryFile>(text, {.source = FileUtilities::InventoryFileName});
  for (LocalInventoryItem& item : file.items)
    inventory->items.push_back(std::make_shared<LocalInventoryItem>(std::move(item)));
  inventory->virtualCurrency = std::move(file.virtualCurrency);
  return inventory;
}

void LocalInventory::Save() const {
  FileUtilities::SaveFile(FileUtilities::InventoryFileName, ToJsonText(Snapshot(*this), 2));
}

// Runs `change` and saves as one step; a failed save is undone like a failed change. If a purchase
// takes 50 coins and a bundle item is then not found, the coins return and any items added are
// dropped.
void LocalInventory::Change(FunctionRef<void()> change) {
  // Keeps the pointers, so erased items can come back as the same objects, while `before` keeps
  // their values.
  const InventoryItemList held = items;
  const InventoryFile before = Snapshot(*this);
  try {
    change();
    Save();
  } catch (...) {
    // Callers hold the items themselves, so each is put back in place.
    items = held;
    for (std::size_t i = 0; i < items.size(); ++i)
      AsLocal(*items[i]) = before.items[i];
    virtualCurrency = before.virtualCurrency;
    throw;
  }
}

void LocalInventory::GrantItem(const std::shared_ptr<ICatalogItem>& item, int amount, const LocalCatalog& catalog) {
  RequireArgument(item != nullptr, "_item");
  Grant(*item, amount, catalog, {});
}

void LocalInventory::Grant(const ICatalogItem& item, std::int64_t amount, const LocalCatalog& catalog,
                           std::vector<const ICatalogItem*> enclosing) {
  // `enclosing` is passed by value and holds only the path down to this item. One item may
  // therefore appear in two branches of a bundle, but not inside itself.
  if (std::ranges::count(enclosing, &item) > 0)
    throw InvalidOperationException("Bundle " + item.ItemId() + " contains itself");
  enclosing.push_back(&item);

  const int count = Narrowed(amount);
  const auto stack = std::ranges::find(items, item.ItemId(), &IInventoryItem::ItemId);
  // Items that do not stack become separate instances of 1 each; the others join the first stack
  // with the same id, if there is one.
  if (!item.Stacks())
    for (int i = 0; i < count; ++i)
      items.push_back(std::make_shared<LocalInventoryItem>(item.ItemId(), 1));
  else if (stack != items.end())
    AsLocal(**stack).AddCount(count);
  else
    items.push_back(std::make_shared<LocalInventoryItem>(item.ItemId(), count));

  // The bundle itself stays in the inventory beside its contents. Quantities multiply on the way
  // down: 2 bundles holding 3 of an item grant 6.
  for (const BundledItem& content : item.BundleItems())
    Grant(BundledIn(catalog, content.Id), amount * content.Quantity, catalog, enclosing);
}

void LocalInventory::PurchaseItem(const std::shared_ptr<ICatalogItem>& item, const std::string& currencyCode,
                                  int amount, const LocalCatalog& catalog) {
  RequireArgument(item != nullptr, "_item");
  // A negative amount would make the cost negative, pass the balance check and add currency.
  if (amount < 0)
    throw ArgumentException("A negative amount cannot be purchased");
  const auto price = item->VirtualCurrencyPrices().find(currencyCode);
  if (price == item->VirtualCurrencyPrices().end())
    throw InvalidOperationException("Catalog item " + item->ItemId() +
                                    " does not have a purchase cost for currency code: " + currencyCode);

  // Computed in 64 bits, since a price of 50000 times 100000 is 5000000000, beyond an int.
  const std::int64_t cost = std::int64_t{price->second} * amount;
  if (Balance(currencyCode) < cost)
    throw InvalidOperationException(fmt::format("User cannot afford item {}, has {} {}, but requires {}",
                                                item->ItemId(), Balance(currencyCode), currencyCode, cost));
  AddVirtualCurrency(currencyCode, -cost);
  GrantItem(item, amount, catalog);
}

void LocalInventory::RevokeItem(const std::shared_ptr<IInventoryItem>& item, int amount) {
  RequireArgument(item != nullptr, "_item");
  // Widened before negating, because the lowest int has no positive counterpart. Revoking 5 from a
  // stack of 3 gives -2, and the stack is then removed instead of the call failing.
  Owned(item, "User does not own this inventory item").AddCount(-std::int64_t{amount});
  if (item->Count() <= 0)
    items.erase(std::ranges::find(items, item));
}

void LocalInventory::AddVirtualCurrency(const std::string& currencyCode, std::int64_t amount) {
  // A currency not yet listed starts from 0 and gains an entry.
  virtualCurrency[currencyCode] = Narrowed(Balance(currencyCode) + amount);
}

// Compares pointers, not ids, so an equal item from another loaded inventory is refused.
LocalInventoryItem& LocalInventory::Owned(const std::shared_ptr<IInventoryItem>& item, const char* notOwned) const {
  if (std::ranges::count(items, item) == 0)
    throw InvalidOperationException(notOwned);
  return AsLocal(*item);
}

} // namespace Nimbrel::LocalServer
