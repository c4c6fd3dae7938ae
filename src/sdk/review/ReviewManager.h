#pragma once

#include "engine/reflect/Enum.h"
#include "engine/tasks/Task.h"

namespace Sdk::Review {

ENGINE_DEFINE_ENUM(ReviewErrorCode, NoError, ErrorRequestingFlow, ErrorLaunchingFlow);

/// Good for one launch; its copies share that.
struct ReviewInfo {
  std::shared_ptr<bool> unused;
};

struct ReviewRequest {
  ReviewErrorCode Error = ReviewErrorCode::NoError;
  ReviewInfo Info;
};

/// The store's in-app review, simulated by a marked dialog. As on a phone, the game never learns the answer.
namespace ReviewManager {

/// Only a game that was installed from the store can be reviewed.
Engine::Task<ReviewRequest> RequestReviewFlow();
/// Ends when the dialog closes, or at once with an error.
Engine::Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info);

} // namespace ReviewManager

} // namespace Sdk::Review
