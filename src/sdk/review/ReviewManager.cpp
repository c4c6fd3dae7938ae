/*
 * Simulates the store's review in two calls: the request hands out a ticket, and the launch uses
 * it up and shows a dialog.
 */
#include "sdk/review/ReviewManager.h"

#include "engine/platform/Platform.h"
#include "engine/tasks/Wait.h"
#include "sdk/dialog/SimulatedDialog.h"

namespace Sdk::Review::ReviewManager {

using namespace Engine;

Task<ReviewRequest> RequestReviewFlow() {
  co_await NextFrame();
  if (Platform::GetInstallMode() != InstallMode::Store)
    co_return {.Error = ReviewErrorCode::ErrorRequestingFlow};
  co_return {.Info = {std::make_shared<bool>(true)}};
}

Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info) {
  // Cleared before the dialog opens, so a second launch with a copy fails even while the first is
  // showing.
  if (!info.unused || !std::exchange(*info.unused, false))
    co_return ReviewErrorCode::ErrorLaunchingFlow;
  co_await SimulatedDialog::Ask("SimulatedReview");
  co_return ReviewErrorCode::NoError;
}

} // namespace Sdk::Review::ReviewManager
