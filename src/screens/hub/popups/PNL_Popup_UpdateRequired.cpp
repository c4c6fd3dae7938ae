/*
 * Leads to the store page through the same service call as the rating popup.
 */
#include "screens/hub/popups/PNL_Popup_UpdateRequired.h"

#include "backend/platform/AppReviewService.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(PNL_Popup_UpdateRequired, type) {
  using Self = PNL_Popup_UpdateRequired;
  type.Base<UIPanel_Popup>().Method("UI_DownloadUpdateClicked", &Self::UI_DownloadUpdateClicked);
}

void PNL_Popup_UpdateRequired::UI_DownloadUpdateClicked() {
  // No mark is kept here, so every press opens the page again.
  Service::Get<AppReviewService>()->OpenStorePage();
}

} // namespace Kivo4
