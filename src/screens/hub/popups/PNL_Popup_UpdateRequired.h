#pragma once

#include "ui/panels/UIPanel_Popup.h"

namespace Kivo4 {

class PNL_Popup_UpdateRequired : public Nimbrel::UIPanels::UIPanel_Popup {
public:
  /// Opens the game's page in the store, and leaves the popup up.
  void UI_DownloadUpdateClicked();

private:
  ENGINE_TYPE(PNL_Popup_UpdateRequired);
};

} // namespace Kivo4
