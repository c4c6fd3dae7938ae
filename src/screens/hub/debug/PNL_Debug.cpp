/*
 * Switches between the pages of the debug panel, and picks the first page from the state of the
 * session each time the panel is shown. Opening a page closes those in the tabs list first, so a
 * page has to be in that list to be closed again.
 */
#include "screens/hub/debug/PNL_Debug.h"

#include "core/constants/UIPanelIds.h"
#include "engine/reflect/Register.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(PNL_Debug, type) {
  using Self = PNL_Debug;
  type.Base<UIPanel>()
      .Field("tabs", &Self::tabs)
      .Field("generalTab", &Self::generalTab)
      .Field("minigameTab", &Self::minigameTab)
      .Field("hideDuringMinigame", &Self::hideDuringMinigame)
      .Method("UI_OpenTab", &Self::UI_OpenTab);
}

void PNL_Debug::CloseForSession() {
  // Each panel is closed only if it is active, so this can be called with either, both or neither
  // open.
  for (const auto& id : {UIPanelIds::Debug, UIPanelIds::Settings})
    if (PanelService().PanelIsActive(id))
      PanelService().GetPanel<UIPanel>(id)->UI_ClosePopup_Cancel();
}

void PNL_Debug::CloseAllTabs() {
  for (const auto& tab : tabs)
    tab->Close();
}

void PNL_Debug::UI_OpenTab(Ref<PanelTab> tab) {
  CloseAllTabs();
  tab->Open();
}

void PNL_Debug::OnShown() {
  // Only the minigame tabs need the session service, which the hub can be without.
  const auto minigames = Service::TryGet<MinigameService>();
  const bool inSession = minigames && minigames->MinigamesSessionRunning();
  for (const auto& object : hideDuringMinigame)
    object->SetActive(!inSession);
  // The pause is a toggle, so a session that is paused already must be left alone or it would
  // start running again. In that case the general tab opens.
  const bool interrupts = inSession && !minigames->MinigamePaused();
  if (interrupts)
    minigames->TogglePauseGame();
  UI_OpenTab(interrupts ? minigameTab : generalTab);
  EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{Name()});
}

} // namespace Kivo4
