/*
 * Combines the purchase states of several products into one yes or no and switches the target
 * objects to match, touching them only when the answer changes.
 */
#include "monetisation/store/front/ToggleForProductPurchase.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Nimbrel::Store {

ENGINE_REGISTER(ToggleForProductPurchase, type) {
  type.Base<StoreProductVisualiser>()
      .Field("products", &ToggleForProductPurchase::products)
      .Field("processingOperator", &ToggleForProductPurchase::processingOperator)
      .Field("purchaseState", &ToggleForProductPurchase::purchaseState)
      .Field("targets", &ToggleForProductPurchase::targets)
      .Field("unavailableProductFlag", &ToggleForProductPurchase::unavailableProductFlag);
}

void ToggleForProductPurchase::OnEnable() {
  // Forgets the last answer, so the first update after enabling sets the targets even if the
  // answer is unchanged.
  currentState.reset();
  StoreProductVisualiser::OnEnable();
}

void ToggleForProductPurchase::UpdateVisuals() {
  const auto matches = [this](const ProductPtr& product) {
    StoreManager& manager = **storeManager;
    const bool offered = manager.Products().HasProduct(product);
    // With `purchaseState` true, a product not on offer matches only if `unavailableProductFlag`
    // is true.
    return purchaseState == (offered ? manager.HasProductBeenBought(product) : unavailableProductFlag);
  };
  // An empty product list passes for And and fails for Or.
  const bool passed = processingOperator == LogicalOperation::And ? std::ranges::all_of(products, matches)
                                                                  : std::ranges::any_of(products, matches);
  // An empty optional differs from both true and false, so the first update gets through.
  if (std::exchange(currentState, passed) != passed)
    SetTargetState(passed);
}

void ToggleForProductPurchase::SetTargetState(bool active) {
  for (const Ref<GameObject>& target : targets)
    if (target)
      target->SetActive(active);
}

} // namespace Nimbrel::Store
