#pragma once

#include "monetisation/store/IAPProduct.h"

#include <ranges>

namespace Nimbrel::Store {

/// The products of one store set-up, in order. A slot may be empty.
class ProductCatalogue : public Engine::Asset {
public:
  const ProductList& Products() const { return products; }
  void SetProducts(ProductList value) { products = std::move(value); }

  /// Those that are enabled for it; an empty slot is warned of. The view is good while the list is unchanged.
  auto ForProductsForPlatform(Engine::RuntimePlatform platform) const {
    return products | std::views::filter([=, this](const ProductPtr& slot) { return Offers(slot, platform); });
  }
  ProductList GetProductsForPlatform(Engine::RuntimePlatform platform) const;

  /// Drops the display data that a store supplied.
  void ResetProductStoreData();

private:
  bool Offers(const ProductPtr& slot, Engine::RuntimePlatform platform) const;

  ProductList products;

  ENGINE_TYPE(ProductCatalogue);
};

} // namespace Nimbrel::Store
