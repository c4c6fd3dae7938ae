#pragma once

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "ui/panels/UIPanel.h"

namespace Kivo4 {

/// Offers another life for gems or, the first time in a session, for an advert. However it ends, the session is told to
/// go on.
class PNL_Popup_NoMoreLives : public Nimbrel::UIPanels::UIPanel {
public:
  Engine::Task<> UI_PurchaseLifeWithCurrency();
  Engine::Task<> UI_WatchAdForLife();
  Engine::Task<> UI_BuyStarterPack();
  void UI_NoMoreLivesClose();

  void InitialisePopupAndShow();
  void RefreshUI();
  void SetTaskLoadingLayerVisibility(bool visible) { loadingOverlay->SetActive(visible); }
  /// Waits for the player's decision, then closes the popup and lets the session go on.
  Engine::Task<> Run(Engine::CancellationToken token = {});
  /// Declines for the player when the time is up. The popup does not start it by itself.
  Engine::Routine PannelCountdown();
  void Reset();

private:
  static constexpr int DefaultGemCost = 500;

  void OnInit() override;
  void OnTurnOn() override;
  void Offer();
  void SetBusy(bool busy);
  void LiftOwnPause();
  /// Revives the player if the payment ends in true.
  Engine::Task<bool> ReviveFor(Engine::Task<bool> payment);
  std::string PriceItemId() const { return "kivo4_minigameLife_" + std::to_string(revivesUsed); }

  Engine::Ref<Engine::GameObject> watchAdContainer, starterPackContainer, loadingOverlay;
  Engine::Ref<Engine::Button> gembutton;
  Engine::Ref<Engine::Text> popupTimerText, totalSessionScore, gemPurchaseCostLbl;
  int popupDuration = 5;

  int revivesUsed = 0;
  int lifeGemCost = DefaultGemCost;
  int popupTime = 0;
  bool userInteracted = false;
  bool autoClosePnl = false;
  bool pauseTimer = false;

  ENGINE_TYPE(PNL_Popup_NoMoreLives);
};

} // namespace Kivo4
