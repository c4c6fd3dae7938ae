#pragma once

#include "screens/features/store/StoreItemUI.h"
#include "ui/panels/UIPanel.h"

namespace Kivo4 {

/// The two packs and the removal of adverts, each while the player does not have it. Any successful purchase closes it,
/// and so does the back key.
class PNL_NoAdsAndOffers : public Nimbrel::UIPanels::UIPanel {
private:
  void OnCreate() override;
  void OnTurnOn() override;
  void OnUpdate() override;
  void OnPurchased();
  void Offer(StoreItemUI& card, const std::string& id, bool includesCharacters);

  Engine::Ref<StoreItemUI> starterPack, classicPack, removeAds;

  ENGINE_TYPE(PNL_NoAdsAndOffers);
};

} // namespace Kivo4
