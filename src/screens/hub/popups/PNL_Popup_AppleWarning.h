#pragma once

#include "ui/panels/UIPanel.h"

namespace Kivo4 {

/// Asks before this account gives way to the one that an Apple identity belongs to. Either button empties both events.
class PNL_Popup_AppleWarning : public Nimbrel::UIPanels::UIPanel {
public:
  void AcceptButtonPressed();
  void DeclineButtonPressed();
  void ClearCallbacks();

  Engine::Event<> OnAcceptPressed;
  Engine::Event<> OnDeclinePressed;

private:
  ENGINE_TYPE(PNL_Popup_AppleWarning);
};

} // namespace Kivo4
