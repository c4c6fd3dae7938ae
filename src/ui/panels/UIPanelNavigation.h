/*
 * Holds the choice of panels as fields, so that switching and transitions need no arguments from
 * the caller.
 */
#pragma once

#include "engine/scene/Component.h"
#include "ui/panels/PanelID.h"

namespace Nimbrel::UIPanels {

/// Lets a button change panels without any code.
class UIPanelNavigation final : public Engine::Component {
public:
  void SwitchPanels();
  void TransitionMultiple();
  void NavigateBack();
  void NavigateBackTo(std::string panelId);

private:
  // Read by `SwitchPanels` and `TransitionMultiple`; the ways back ignore it.
  bool pushNavigationState = true;
  PanelID panelToSwitchTo = "";
  std::vector<PanelID> panelsToShow;
  std::vector<PanelID> panelsToHide;

  ENGINE_TYPE(UIPanelNavigation);
};

} // namespace Nimbrel::UIPanels
