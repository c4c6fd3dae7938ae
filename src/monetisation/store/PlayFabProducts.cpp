/*
 * Answers from the player's server inventory whether a product is owned, and settles the matching
 * reward without granting anything itself.
 */
#include "monetisation/store/PlayFabProducts.h"

#include "backend/ServerService.h"
#include "engine/reflect/Register.h"

using namespace Engine;
using namespace Nimbrel::Store;

namespace Kivo4 {

ENGINE_REGISTER(PlayFabItemReward, type) {
  type.Base<RewardBase>();
}

StorePromise PlayFabItemReward::ApplyReward() {
  return StorePromise::CreateAlreadyCompleted(true);
}

StorePromise PlayFabItemReward::RescindReward() {
  throw NotImplementedException();
}

bool PlayFabPurchaseRegister::HasProductBeenBought(const IAPProduct&, const std::string& productId) const {
  if (!ServerService::User()->OwnsItem(productId))
    return false;
  const auto item = ServerService::GetCatalogItem(productId);
  // An owned item without a catalogue entry counts as bought; an owned consumable does not.
  return !item || !item->Consumable();
}

} // namespace Kivo4
