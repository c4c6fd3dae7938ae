/*
 * Fills three offer cards whenever the panel turns on, and hides the panel after a purchase.
 * Ownership is checked again at each showing, so a card can disappear between two visits.
 */
#include "screens/hub/popups/PNL_NoAdsAndOffers.h"

#include "backend/ServerService.h"
#include "core/constants/CatalogItemIds.h"
#include "core/scene/PlatformSpecificControls.h"
#include "engine/reflect/Register.h"
#include "monetisation/store/StoreManager.h"
#include "screens/features/store/PNL_Store.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(PNL_NoAdsAndOffers, type) {
  using Self = PNL_NoAdsAndOffers;
  type.Base<UIPanel>()
      .Field("starterPack", &Self::starterPack)
      .Field("classicPack", &Self::classicPack)
      .Field("removeAds", &Self::removeAds);
}

void PNL_NoAdsAndOffers::OnCreate() {
  // The subscription is made once and also hears purchases made while this panel is hidden, which
  // is why OnPurchased first checks that it is active.
  Nimbrel::Store::StoreManager::Instance()->OnPurchaseSuccessful() += {this, [this](const auto&) { OnPurchased(); }};
}

void PNL_NoAdsAndOffers::OnPurchased() {
  if (IsActiveAndEnabled())
    PanelService().Hide(PanelId());
}

void PNL_NoAdsAndOffers::OnTurnOn() {
  // The two cards look alike, and the dearer pack comes first.
  Offer(*starterPack, CatalogItemIds::ClassicPack, true);
  // The classicPack card carries the starter pack, so the field names the card and the id names
  // the product.
  Offer(*classicPack, CatalogItemIds::StarterPack, true);
  Offer(*removeAds, CatalogItemIds::RemoveAds, false);
}

void PNL_NoAdsAndOffers::Offer(StoreItemUI& card, const std::string& id, bool includesCharacters) {
  // As in the store, what the player has already is not sold again.
  const bool owned = PNL_Store::IsOwnedBundle(id);
  // An owned item's card is hidden and not bound, so its catalogue entry is not looked up.
  card.Owner().SetActive(!owned);
  if (!owned)
    card.Bind(ServerService::GetCatalogItem(id), includesCharacters, false);
}

void PNL_NoAdsAndOffers::OnUpdate() {
  if (PlatformSpecificControls::AndroidBackButtonPressed(*this))
    UI_ClosePopup_Confirm();
}

} // namespace Kivo4
