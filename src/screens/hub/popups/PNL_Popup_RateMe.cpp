/*
 * Sends the player to the store page from the rating popup and remembers that it did. The mark is
 * read and written through static calls, so it does not belong to one popup instance.
 */
#include "screens/hub/popups/PNL_Popup_RateMe.h"

#include "backend/platform/AppReviewService.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(PNL_Popup_RateMe, type) {
  using Self = PNL_Popup_RateMe;
  type.Base<UIPanel>()
      .Method("UI_RateMeButtonPressed", &Self::UI_RateMeButtonPressed)
      .Method("UI_RateMeClose", &Self::UI_RateMeClose);
}

void PNL_Popup_RateMe::UI_RateMeButtonPressed() {
  Log::Info("Should show rate me pnl {}", FormatBool(AppReviewService::PromptReviewSeen()));
  // Once the mark is set the button does nothing, and the popup stays open until it is closed.
  if (AppReviewService::PromptReviewSeen())
    return;
  Service::Get<AppReviewService>()->OpenStorePage();
  // Set after the call, so an exception while opening the page leaves the mark unset.
  AppReviewService::SetPromptReviewSeen(true);
}

} // namespace Kivo4
