/*
 * Settles on its panel once, at creation, then asks at each update whether the back key was
 * pressed for it.
 */
#include "screens/hub/PlatformButtonCloseCredits.h"

#include "core/scene/PlatformSpecificControls.h"
#include "engine/base/Log.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(PlatformButtonCloseCredits, type) {
  using Self = PlatformButtonCloseCredits;
  type.Base<Component>().Field("creditsPanel", &Self::creditsPanel);
}

void PlatformButtonCloseCredits::OnCreate() {
  // A panel assigned through the registered field takes precedence; the owner is searched only
  // when there is none.
  if (!creditsPanel)
    creditsPanel = Owner().GetComponent<Nimbrel::UIPanels::UIPanel>();
  if (!creditsPanel)
    Log::Error("Couldn't find credits panel!");
}

void PlatformButtonCloseCredits::OnUpdate() {
  if (creditsPanel && PlatformSpecificControls::AndroidBackButtonPressed(*creditsPanel))
    creditsPanel->UI_ClosePopup_Confirm();
}

} // namespace Kivo4
