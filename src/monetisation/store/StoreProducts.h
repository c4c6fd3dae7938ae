/*
 * Keeps a store's products in two ordered maps, so that either a product or its platform id finds
 * the other. Both are filled together, and an unknown key gives an empty result.
 */
#pragma once

#include "engine/base/OrderedMap.h"
#include "monetisation/store/IAPProduct.h"

namespace Nimbrel::Store {

/// The products that a store offers and their platform ids, both ways. It enumerates (product, id) pairs.
class StoreProducts {
public:
  static const StoreProducts Empty;

  bool HasProduct(const ProductPtr& product) const { return productsToId.contains(product); }
  bool HasProduct(const std::string& id) const { return idToProducts.contains(id); }
  std::optional<std::string> GetProductId(const ProductPtr& product) const {
    return HasProduct(product) ? std::optional(productsToId.at(product)) : std::nullopt;
  }
  ProductPtr GetProduct(const std::string& id) const { return HasProduct(id) ? idToProducts.at(id) : nullptr; }

  // Each map overwrites only its own key: after A and then B are added under one id, both products
  // still give that id, but the id finds B.
  void AddProduct(const ProductPtr& product, const std::string& id) {
    productsToId[product] = id;
    idToProducts[id] = product;
  }
  void Clear() { *this = {}; }
  void Copy(const std::vector<std::pair<ProductPtr, std::string>>& pairs) {
    Clear();
    for (const auto& [product, id] : pairs)
      AddProduct(product, id);
  }

  auto begin() const { return productsToId.begin(); }
  auto end() const { return productsToId.end(); }

private:
  Engine::OrderedMap<ProductPtr, std::string> productsToId;
  Engine::OrderedMap<std::string, ProductPtr> idToProducts;
};

// Defined outside the class because the type is still incomplete within its own body.
inline const StoreProducts StoreProducts::Empty;

} // namespace Nimbrel::Store
