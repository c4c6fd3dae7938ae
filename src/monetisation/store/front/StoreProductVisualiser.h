#pragma once

#include "monetisation/store/StoreManager.h"

namespace Nimbrel::Store {

/// While enabled, redraws whenever the store is set up or a purchase succeeds.
class StoreProductVisualiser : public Engine::Component {
public:
  virtual void UpdateVisuals() = 0;

protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void StoreInitializedCallback(bool success);
  virtual void StoreItemSuccessfulModificationCallback(const ProductPtr&) { UpdateVisuals(); }

  static inline Engine::AppStatic<Engine::Ref<StoreManager>> storeManager;

private:
  ENGINE_TYPE(StoreProductVisualiser);
};

} // namespace Nimbrel::Store
