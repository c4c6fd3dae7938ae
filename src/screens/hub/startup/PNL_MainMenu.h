#pragma once

#include "ui/panels/UIPanel.h"

namespace Kivo4 {

/// The title screen.
class PNL_MainMenu : public Nimbrel::UIPanels::UIPanel {
public:
  void UI_HubButtonPressed();

private:
  void OnShowCalled() override;

  ENGINE_TYPE(PNL_MainMenu);
};

} // namespace Kivo4
