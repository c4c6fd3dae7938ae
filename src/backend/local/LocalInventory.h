#pragma once

#include "backend/local/LocalCatalogItem.h"
#include "backend/local/LocalInventoryItem.h"

namespace Nimbrel::LocalServer {

/// One user's items and balances. Its operations may fail half done, so make them within `Change`.
class LocalInventory final : public Kivo4::IInventory {
public:
  /// The active user's. Only a missing or blank file is an empty inventory; one that cannot be read throws.
  static std::shared_ptr<LocalInventory> Load();
  void Save() const;
  /// Makes the change and saves it. If either fails, everything is as it was before.
  void Change(Engine::FunctionRef<void()> change);

  const Kivo4::InventoryItemList& Items() const override { return items; }
  const Kivo4::CurrencyBalances& VirtualCurrency() const override { return virtualCurrency; }

  /// A bundle's items come with it, at any depth; its currencies do not.
  void GrantItem(const std::shared_ptr<Kivo4::ICatalogItem>& item, int amount, const LocalCatalog& catalog);
  void PurchaseItem(const std::shared_ptr<Kivo4::ICatalogItem>& item, const std::string& currencyCode, int amount,
                    const LocalCatalog& catalog);
  void RevokeItem(const std::shared_ptr<Kivo4::IInventoryItem>& item, int amount);
  /// A balance may go below 0.
  void AddVirtualCurrency(const std::string& currencyCode, std::int64_t amount);

  /// The item as this inventory holds it, by identity. Throws `notOwned` for any other.
  LocalInventoryItem& Owned(const std::shared_ptr<Kivo4::IInventoryItem>& item, const char* notOwned) const;

private:
  void Grant(const Kivo4::ICatalogItem& item, std::int64_t amount, const LocalCatalog& catalog,
             std::vector<const Kivo4::ICatalogItem*> enclosing);

  /// All are `LocalInventoryItem`s.
  Kivo4::InventoryItemList items;
  Kivo4::CurrencyBalances virtualCurrency;
};

/// Throws a missing-argument error that names `parameter`.
void RequireArgument(bool given, std::string_view parameter);

} // namespace Nimbrel::LocalServer
