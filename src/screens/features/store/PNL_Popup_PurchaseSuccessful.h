#pragma once

#include "engine/canvas/Text.h"
#include "events/StoreEvents.h"
#include "screens/features/store/RewardCardEntryUI.h"
#include "ui/panels/UIPanel_Popup.h"

namespace Kivo4 {

/// Lists what the player has just received. It opens itself on the three reward events; what arrives while it is open
/// joins the list.
class PNL_Popup_PurchaseSuccessful : public Nimbrel::UIPanels::UIPanel_Popup {
public:
  void UI_ClaimButtonClicked();

private:
  void OnInit() override;
  void OnUpdate() override;

  void ShowStorePurchasesResultsScreen(const Events::ShowStorePurchasesScreen& purchase);
  void ShowRewardGainedScreen(const Events::ShowRewardGainedScreenEvent& gain);
  void ShowDailyRewardGainedScreen(const Events::ShowDailyRewardGainedScreenEvent& gain);
  void Open(const std::string& heading, bool successful);
  Engine::Ref<RewardCardEntryUI> AddLine(std::string_view id);

  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::GameObject> purchaceUnsuccessfulContainer, rewardContainer, rewardListHolder;
  Engine::Ref<RewardCardEntryUI> rewardObjectTemplate;

  ENGINE_TYPE(PNL_Popup_PurchaseSuccessful);
};

} // namespace Kivo4
