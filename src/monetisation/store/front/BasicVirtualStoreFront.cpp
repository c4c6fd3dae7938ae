/*
 * Draws a card for each configured product from its state in the store manager, and starts a
 * purchase when a card reports a tap. The base class decides when to redraw; this class adds the
 * taps while it is enabled.
 */
#include "monetisation/store/front/BasicVirtualStoreFront.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Nimbrel::Store {

ENGINE_REGISTER(BasicVirtualStoreFront, type) {
  type.Base<StoreProductVisualiser>().Field("storeProducts", &BasicVirtualStoreFront::storeProducts);
}

void BasicVirtualStoreFront::OnEnable() {
  StoreProductVisualiser::OnEnable();
  for (const ProductRepresentationMapping& mapping : storeProducts)
    if (mapping.value)
      mapping.value->OnBuyItem += {this, &BasicVirtualStoreFront::BuyItemCallback};
}

// Mirrors OnEnable, so enabling the shop again does not subscribe to a card twice and buy twice
// per tap.
void BasicVirtualStoreFront::OnDisable() {
  StoreProductVisualiser::OnDisable();
  for (const ProductRepresentationMapping& mapping : storeProducts)
    if (mapping.value)
      mapping.value->OnBuyItem -= {this, &BasicVirtualStoreFront::BuyItemCallback};
}

// Needs the manager that the base class finds in OnEnable. A product not on offer is Unavailable
// even if it was bought earlier.
StoreFrontItemState BasicVirtualStoreFront::GetProductState(const ProductPtr& product) const {
  StoreManager& manager = **storeManager;
  if (!manager.Products().HasProduct(product))
    return StoreFrontItemState::Unavailable;
  return manager.HasProductBeenBought(product) ? StoreFrontItemState::Purchased : StoreFrontItemState::Available;
}

void BasicVirtualStoreFront::UpdateVisuals() {
  for (const ProductRepresentationMapping& mapping : storeProducts)
    if (mapping.value)
      mapping.value->SetDisplayForProduct(mapping.key, GetProductState(mapping.key));
}

void BasicVirtualStoreFront::BuyItemCallback(const Ref<StoreFrontItem>& item) {
  const auto redraw = [this, item](bool bought) {
    // The card may be gone by the time the purchase ends.
    if (bought && item)
      item->SetDisplayForProduct(item->Product(), GetProductState(item->Product()));
  };
  (*storeManager)->BuyProductAsync(item->Product()).OnSuccessResult() += {this, redraw};
}

} // namespace Nimbrel::Store
