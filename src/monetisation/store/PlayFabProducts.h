// What ties the purchase framework to the back end's catalogue and inventory.
#pragma once

#include "backend/interfaces/ICatalogItem.h"
#include "monetisation/store/IPurchaseRegister.h"

namespace Kivo4 {

/// Stands for a catalogue item. The back end has granted it by the time it is applied.
class PlayFabItemReward final : public Nimbrel::Store::RewardBase {
public:
  bool CanApplyReward() const override { return CatalogItem != nullptr; }
  bool CanRescindReward() const override { return CatalogItem && !CatalogItem->Consumable(); }
  Nimbrel::Store::StorePromise ApplyReward() override;
  Nimbrel::Store::StorePromise RescindReward() override;

  std::shared_ptr<ICatalogItem> CatalogItem;

private:
  ENGINE_TYPE(PlayFabItemReward);
};

/// Bought means held in the inventory and not consumable.
class PlayFabPurchaseRegister final : public Nimbrel::Store::IPurchaseRegister {
public:
  bool HasProductBeenBought(const Nimbrel::Store::IAPProduct& product, const std::string& productId) const override;
  void SetProductBought(const Nimbrel::Store::IAPProduct&, const std::string&, bool) override {}
};

} // namespace Kivo4
