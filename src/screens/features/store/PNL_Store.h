#pragma once

#include "screens/features/store/StoreDailyGiftUI.h"
#include "screens/features/store/StoreItemUI.h"
#include "ui/panels/UIPanel.h"

namespace Kivo4 {

/// The daily gift, the bundles that the player lacks and the gem packs, in one list that is rebuilt on every opening.
class PNL_Store : public Nimbrel::UIPanels::UIPanel {
public:
  /// A pack that gives what the player has already: removal of adverts, or the mark of the starter or the classic
  /// pack. Such packs are offered no more.
  static bool IsOwnedBundle(const std::string& id);
  static Engine::Ref<PNL_Store> Instance();

  /// Opens the store, or refreshes it if it is open.
  void OpenAtGems();
  void ToggleLoadingOverlay(bool activeState);
  void UI_ShowGemItems() { UI_ShowBundleItems(); }
  void UI_ShowBundleItems();
  void UI_CloseStore();
  Engine::Task<> UI_SignInApple();

private:
  void OnInit() override { TryExpireDailyGift().Detach(); }
  void OnTurnOn() override;
  void OnUpdate() override;

  void ShowGemItems();
  Engine::Ref<StoreItemUI> AddCard(const Engine::Ref<StoreItemUI>& cardTemplate, const std::string& itemId);
  Engine::Task<> SetupFreeStoreDailyGift();
  Engine::Task<> TryExpireDailyGift();
  void UpdateLinkAppleVisibility();
  Engine::Task<> SwitchToAppleAccount();
  void KeepThisAccount();

  Engine::Ref<StoreItemUI> bundleItemTemplate, noAdsBundleTemplate, smallGemsPackItemTemplate,
      mediumGemsPackItemTemplate, largeGemsPackItemTemplate;
  Engine::Ref<StoreDailyGiftUI> freeStoreDailyGift;
  Engine::Ref<Engine::GameObject> storeItemsHolder, appleSignInButton;

  ENGINE_TYPE(PNL_Store);
};

} // namespace Kivo4
