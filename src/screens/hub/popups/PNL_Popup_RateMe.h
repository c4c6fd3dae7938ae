#pragma once

#include "ui/panels/UIPanel.h"

namespace Kivo4 {

class PNL_Popup_RateMe : public Nimbrel::UIPanels::UIPanel {
public:
  /// Opens the game's page in the store, once in the player's life.
  void UI_RateMeButtonPressed();
  void UI_RateMeClose() { UI_ClosePopup_Confirm(); }

private:
  ENGINE_TYPE(PNL_Popup_RateMe);
};

} // namespace Kivo4
