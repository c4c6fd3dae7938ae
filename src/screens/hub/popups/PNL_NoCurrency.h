#pragma once

#include "ui/labels/UILocLabelBase.h"
#include "ui/panels/UIPanel.h"

namespace Kivo4 {

/// Offers what the player is short of: coins for money or an advert, or the way to the store's gems. The back key
/// closes it as its cross does.
class PNL_NoCurrency : public Nimbrel::UIPanels::UIPanel {
public:
  static Engine::Ref<PNL_NoCurrency> Instance();

  void Setup(bool gems);
  Engine::Task<> UI_BuyCoins();
  Engine::Task<> UI_WatchAdForCoins();
  void UI_Yes();
  void UI_CloseNoCurrency() { UI_ClosePopup_Cancel(); }

private:
  void OnInit() override;
  void OnTurnOn() override;
  void OnUpdate() override;

  Engine::Ref<Engine::GameObject> gemsContainer, coinsContainer;
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> buyCoinsLabel, watchCoinsLabel;
  int adWatchCoinCount = 100;

  ENGINE_TYPE(PNL_NoCurrency);
};

} // namespace Kivo4
