/*
 * Picks out the products that a platform offers, and clears their store data ahead of a new
 * set-up.
 */
#include "monetisation/store/ProductCatalogue.h"

#include "engine/reflect/Register.h"
#include "foundation/objects/DisplayText.h"

using namespace Engine;

namespace Nimbrel::Store {

ENGINE_REGISTER(ProductCatalogue, type) {
  type.Base<Asset>().Field("products", &ProductCatalogue::products);
}

bool ProductCatalogue::Offers(const ProductPtr& slot, RuntimePlatform platform) const {
  // The index is worked out from the slot's address, so `slot` must refer into `products` and not
  // to a copy; the third slot gives 2.
  if (!slot)
    Log::Warning("{} contains a missing product in slot {}", DisplayText(this), &slot - products.data());
  return slot && slot->IsProductEnabledForPlatform(platform);
}

ProductList ProductCatalogue::GetProductsForPlatform(RuntimePlatform platform) const {
  ProductList offered;
  std::ranges::copy(ForProductsForPlatform(platform), std::back_inserter(offered));
  return offered;
}

void ProductCatalogue::ResetProductStoreData() {
  for (const ProductPtr& product : products)
    if (product)
      product->ResetData();
}

} // namespace Nimbrel::Store
