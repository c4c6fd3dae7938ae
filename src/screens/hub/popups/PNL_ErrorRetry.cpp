/*
 * Shows or hides the cancel buttons of the retry popup, and holds back the main thread lock's
 * error logging for as long as the popup is up.
 */
#include "screens/hub/popups/PNL_ErrorRetry.h"

#include "core/async/MainThreadLock.h"
#include "engine/reflect/Register.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using Nimbrel::Events::EventManager;

namespace Kivo4 {

ENGINE_REGISTER(PNL_ErrorRetry, type) {
  using Self = PNL_ErrorRetry;
  type.Base<UIPanel_Popup>().Field("cancelButtons", &Self::cancelButtons);
}

void PNL_ErrorRetry::ToggleCancelAvailable(bool cancelAvailable) {
  for (const Ref<GameObject>& button : cancelButtons)
    if (button)
      button->SetActive(cancelAvailable);
}

void PNL_ErrorRetry::OnTurnOn() {
  // Whoever holds the lock is waiting for the player.
  Core::MainThreadLock::SetPauseErrorLogging(true);
  EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{Name()});
}

void PNL_ErrorRetry::OnTurnOff() {
  // Must mirror OnTurnOn, or the lock's error logging would stay paused after the popup has gone.
  Core::MainThreadLock::SetPauseErrorLogging(false);
}

} // namespace Kivo4
