#include "screens/hub/popups/PNL_ErrorRetry.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(PNL_ErrorRetry, type) {
  type.Base<UIPanel_Popup>().Field("cancelButtons", &PNL_ErrorRetry::cancelButtons);
}

void PNL_ErrorRetry::ToggleCancelAvailable(bool cancelAvailable) {
  for (const Ref<GameObject>& button : cancelButtons)
    button->SetActive(cancelAvailable);
}

} // namespace Kivo4
