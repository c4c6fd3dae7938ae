/*
 * Fills a card with a product's icon, texts and price, and hides it unless the product can be
 * bought. A tap goes through BuyItem to the listeners of OnBuyItem, which receive the card itself.
 */
#include "monetisation/store/front/StoreFrontItem.h"

#include "engine/canvas/Control.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Nimbrel::Store {

ENGINE_REGISTER(StoreFrontItem, type) {
  type.Base<Component>()
      .Field("spriteDisplay", &StoreFrontItem::spriteDisplay)
      .Field("titleDisplay", &StoreFrontItem::titleDisplay)
      .Field("descriptionDisplay", &StoreFrontItem::descriptionDisplay)
      .Field("costDisplay", &StoreFrontItem::costDisplay)
      .Field("purchaseButton", &StoreFrontItem::purchaseButton)
      .Method("BuyItem", &StoreFrontItem::BuyItem);
}

void StoreFrontItem::SetDisplayForProduct(ProductPtr shown, StoreFrontItemState state) {
  product = std::move(shown);
  // A null product gives default metadata, so the displays do not keep the previous product's
  // texts.
  const auto data = product ? product->GetOverridableMetaData() : IAPProduct::ProductMetaData();
  if (spriteDisplay)
    spriteDisplay->SetOverrideSprite(data.icon);
  if (titleDisplay)
    titleDisplay->SetText(data.title);
  if (descriptionDisplay)
    descriptionDisplay->SetText(data.description);
  if (costDisplay)
    costDisplay->SetText(data.priceString);

  const bool available = state == StoreFrontItemState::Available;
  // Purchased and Unavailable look the same here: the whole object is switched off, not just its
  // button.
  Owner().SetActive(available);
  if (purchaseButton)
    purchaseButton->SetInteractable(available);
}

void StoreFrontItem::Reset() {
  purchaseButton = GetComponentInChildren<Control>();
}

} // namespace Nimbrel::Store
