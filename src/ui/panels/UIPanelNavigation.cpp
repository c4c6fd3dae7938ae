/*
 * Passes calls on to the panel service. Two of the methods send what the component's fields hold
 * at the moment of the call, and the two ways back use none of those fields. The registered names
 * make both fields and methods reachable through reflection.
 */
#include "ui/panels/UIPanelNavigation.h"

#include "engine/reflect/Register.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;

namespace Nimbrel::UIPanels {

ENGINE_REGISTER(UIPanelNavigation, type) {
  type.Base<Component>()
      .Field("pushNavigationState", &UIPanelNavigation::pushNavigationState)
      .Field("panelToSwitchTo", &UIPanelNavigation::panelToSwitchTo)
      .Field("panelsToShow", &UIPanelNavigation::panelsToShow)
      .Field("panelsToHide", &UIPanelNavigation::panelsToHide)
      .Method("SwitchPanels", &UIPanelNavigation::SwitchPanels)
      .Method("TransitionMultiple", &UIPanelNavigation::TransitionMultiple)
      .Method("NavigateBack", &UIPanelNavigation::NavigateBack)
      .Method("NavigateBackTo", &UIPanelNavigation::NavigateBackTo);
}

void UIPanelNavigation::SwitchPanels() {
  UIPanel::PanelService().ShowOnly(panelToSwitchTo, pushNavigationState);
}

void UIPanelNavigation::TransitionMultiple() {
  UIPanel::PanelService().TransitionMultiple(panelsToShow, panelsToHide, pushNavigationState);
}

void UIPanelNavigation::NavigateBack() {
  UIPanel::PanelService().NavigateBack();
}

// The text becomes a `PanelID` here, which picks the service's search by id rather than the one by
// tag.
void UIPanelNavigation::NavigateBackTo(std::string panelId) {
  UIPanel::PanelService().NavigateBackTo(PanelID(std::move(panelId)));
}

} // namespace Nimbrel::UIPanels
