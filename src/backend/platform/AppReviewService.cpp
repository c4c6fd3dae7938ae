/*
 * Asks for a review through the store's in-app flow, opens the store page, and remembers whether
 * the player has been sent there. The in-app flow runs as a global coroutine in two steps: it
 * requests the review information, then launches the flow with it. Errors end up in the log and do
 * not reach the caller.
 */
#include "backend/platform/AppReviewService.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/storage/Preferences.h"
#include "framework/GlobalCoroutine.h"
#include "framework/services/DeclareService.h"
#include "sdk/review/ReviewManager.h"

namespace Kivo4 {

using namespace Engine;
using namespace Sdk::Review;

namespace {

Routine RequestReview() {
  Log::Info(" AppReviewService Requesting review flow for google app review");
  const ReviewRequest request = co_await ReviewManager::RequestReviewFlow();
  Log::Info(" AppReviewService Review flow request completed for google app review");
  // `Info` is used only after this check, so a failed request never gets as far as the launch.
  if (request.Error != ReviewErrorCode::NoError) {
    Log::Error("AppReviewService Error requesting google play review flow: {}", EnumName(request.Error));
    co_return;
  }

  Log::Info(" AppReviewService Launching review flow for google app review");
  const Task<ReviewErrorCode> launch = ReviewManager::LaunchReviewFlow(request.Info);
  if (launch.IsDone() && launch.Result() != ReviewErrorCode::NoError)
    Log::Error("AppReviewService: Error launching google play review flow: {}", EnumName(launch.Result()));
  Log::Info(" AppReviewService App review launch completed for google app review");
}

} // namespace

ENGINE_REGISTER(AppReviewService, type) {
  DeclareService(type);
}

bool AppReviewService::PromptReviewSeen() {
  // The flag is kept as a number, and any value other than 1 counts as not seen.
  return Preferences::GetInt(PromptReviewSeenKey) == 1;
}

void AppReviewService::SetPromptReviewSeen(bool value) {
  Preferences::SetInt(PromptReviewSeenKey, value ? 1 : 0);
  Preferences::Save();
}

void AppReviewService::OpenStorePage() {
  const auto& listing = App().Settings().Options<StoreListingOptions>();
  // The package id is escaped because it becomes a query value. The address is joined as it
  // stands, so it must not end in a slash.
  Platform::OpenAddress(listing.storeAddress + "/store/apps/details?id=" + EscapeUrl(listing.packageId));
}

void AppReviewService::PromptAppReview() {
  Log::Info("AppReviewService Prompting for app review");
  // Returns without waiting for the outcome, so the caller cannot tell whether a review was shown.
  Nimbrel::GameFramework::GlobalCoroutine::StartGlobalCoroutine(RequestReview());
}

} // namespace Kivo4
