#pragma once

#include "engine/scene/Component.h"
#include "monetisation/store/IAPProduct.h"

namespace Engine {
class Control;
class Image;
class Text;
} // namespace Engine

namespace Nimbrel::Store {

enum class StoreFrontItemState { Unavailable, Purchased, Available };

/// A product's card, shown only while the product can be bought. Any of its displays may be left out.
class StoreFrontItem : public Engine::Component {
public:
  const ProductPtr& Product() const { return product; }
  virtual void SetDisplayForProduct(ProductPtr shown, StoreFrontItemState state);
  virtual void BuyItem() { OnBuyItem(this); }
  /// Takes the first control below it as the purchase button.
  virtual void Reset();

  Engine::Event<Engine::Ref<StoreFrontItem>> OnBuyItem;

private:
  Engine::Ref<Engine::Image> spriteDisplay;
  Engine::Ref<Engine::Text> titleDisplay;
  Engine::Ref<Engine::Text> descriptionDisplay;
  Engine::Ref<Engine::Text> costDisplay;
  Engine::Ref<Engine::Control> purchaseButton;
  ProductPtr product;

  ENGINE_TYPE(StoreFrontItem);
};

} // namespace Nimbrel::Store
