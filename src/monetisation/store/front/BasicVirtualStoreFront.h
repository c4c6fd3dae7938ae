#pragma once

#include "monetisation/store/front/StoreFrontItem.h"
#include "monetisation/store/front/StoreProductVisualiser.h"

namespace Nimbrel::Store {

/// A shop without code of its own: it fills a card for each product and buys what is tapped.
class BasicVirtualStoreFront : public StoreProductVisualiser {
public:
  using ProductRepresentationMapping = Objects::GenericMapping<ProductPtr, Engine::Ref<StoreFrontItem>>;

  void UpdateVisuals() override;
  StoreFrontItemState GetProductState(const ProductPtr& product) const;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void BuyItemCallback(const Engine::Ref<StoreFrontItem>& item);

  std::vector<ProductRepresentationMapping> storeProducts;

  ENGINE_TYPE(BasicVirtualStoreFront);
};

} // namespace Nimbrel::Store
