#pragma once

#include "monetisation/store/front/StoreProductVisualiser.h"

namespace Nimbrel::Store {

/// Switches objects on while all, or any, of some products are in the wanted purchase state.
class ToggleForProductPurchase : public StoreProductVisualiser {
public:
  enum class LogicalOperation { And, Or };
  ENGINE_NESTED_ENUM(LogicalOperation, And, Or);

  void UpdateVisuals() override;
  virtual void SetTargetState(bool active);

  ProductList products;
  LogicalOperation processingOperator = LogicalOperation::And;
  bool purchaseState = true;
  std::vector<Engine::Ref<Engine::GameObject>> targets;
  /// Whether a product that the store does not offer counts as bought.
  bool unavailableProductFlag = true;

protected:
  void OnEnable() override;

private:
  std::optional<bool> currentState;

  ENGINE_TYPE(ToggleForProductPurchase);
};

} // namespace Nimbrel::Store
