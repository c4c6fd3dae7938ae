/*
 * Ties a visual to the store's life: it draws at once if setup is over, or else when setup ends,
 * and again after each successful purchase. The manager reference is shared by all visualisers and
 * looked up only while it is empty.
 */
#include "monetisation/store/front/StoreProductVisualiser.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Nimbrel::Store {

ENGINE_REGISTER(StoreProductVisualiser, type) {
  type.Base<Component>();
}

void StoreProductVisualiser::OnEnable() {
  Ref<StoreManager>& manager = *storeManager;
  if (!manager)
    manager = StoreManager::Instance();
  if (!manager)
    return Log::Error(GetType().Name() + " is unable to test items as there is no StoreManager instance");

  // A setup that has already failed is handled directly instead of waiting for its event.
  if (manager->IsStoreReady())
    UpdateVisuals();
  else if (manager->StoreState() == InitialisationState::Failed)
    StoreInitializedCallback(false);
  else
    manager->OnStoreInitialised() += {this, &StoreProductVisualiser::StoreInitializedCallback};
  manager->OnPurchaseSuccessful() += {this, &StoreProductVisualiser::StoreItemSuccessfulModificationCallback};
}

void StoreProductVisualiser::OnDisable() {
  if (const Ref<StoreManager> manager = *storeManager) {
    // Removed even if OnEnable never added it, since the store may have been ready by then.
    manager->OnStoreInitialised() -= {this, &StoreProductVisualiser::StoreInitializedCallback};
    manager->OnPurchaseSuccessful() -= {this, &StoreProductVisualiser::StoreItemSuccessfulModificationCallback};
  }
}

void StoreProductVisualiser::StoreInitializedCallback(bool success) {
  if (!success)
    Log::Error(GetType().Name() + " will be unable to display properly, store failed to initialize");
  // Drawn after a failure too, so the visuals reflect a missing store.
  UpdateVisuals();
}

} // namespace Nimbrel::Store
