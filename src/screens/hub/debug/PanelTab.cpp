/*
 * Gives each page its opening and closing, and its access to the player and session services. Open
 * and Close both go through SetOpen, which keeps the page and the colour of its button in step.
 */
#include "screens/hub/debug/PanelTab.h"

#include "engine/canvas/Image.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "player/LTEService.h"
#include "player/ProgressionService.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(PanelTab, type) {
  type.Base<Component>()
      .Field("tabBtnImage", &PanelTab::tabBtnImage)
      .Field("tabBtnColorWhenOn", &PanelTab::tabBtnColorWhenOn)
      .Field("tabBtnColorWhenOff", &PanelTab::tabBtnColorWhenOff)
      .Method("Open", &PanelTab::Open)
      .Method("Close", &PanelTab::Close);
}

void PanelTab::Open() {
  // The page is active before RefreshUI runs, so an override can work on live objects.
  SetOpen(true);
  RefreshUI();
}

void PanelTab::Close() {
  SetOpen(false);
}

void PanelTab::SetOpen(bool open) {
  Owner().SetActive(open);
  // The button image is optional, and a page without one is only shown or hidden.
  if (tabBtnImage)
    tabBtnImage->SetColor(open ? tabBtnColorWhenOn : tabBtnColorWhenOff);
}

Ref<MinigameService> PanelTab::MinigameService() {
  // The method hides the class of the same name in this scope, so the type needs its namespace.
  return Service::Get<Kivo4::MinigameService>();
}

Ref<ProgressionService> PanelTab::ProgressionService() {
  return Service::Get<Kivo4::ProgressionService>();
}

Ref<LTEService> PanelTab::LTEService() {
  return Service::Get<Kivo4::LTEService>();
}

} // namespace Kivo4
