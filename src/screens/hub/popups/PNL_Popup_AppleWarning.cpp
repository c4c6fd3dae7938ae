/*
 * Passes the player's answer to whoever subscribed to the two events, then drops those
 * subscriptions so that the next use starts empty.
 */
#include "screens/hub/popups/PNL_Popup_AppleWarning.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(PNL_Popup_AppleWarning, type) {
  using Self = PNL_Popup_AppleWarning;
  type.Base<UIPanel>()
      .Method("AcceptButtonPressed", &Self::AcceptButtonPressed)
      .Method("DeclineButtonPressed", &Self::DeclineButtonPressed);
}

void PNL_Popup_AppleWarning::AcceptButtonPressed() {
  OnAcceptPressed();
  // Clearing comes after the call, so a handler that is added while the event runs is dropped as
  // well.
  ClearCallbacks();
}

void PNL_Popup_AppleWarning::DeclineButtonPressed() {
  OnDeclinePressed();
  ClearCallbacks();
}

void PNL_Popup_AppleWarning::ClearCallbacks() {
  OnAcceptPressed.Clear();
  OnDeclinePressed.Clear();
}

} // namespace Kivo4
