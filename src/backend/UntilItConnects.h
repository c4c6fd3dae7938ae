#pragma once

#include "core/async/AsyncCall.h"

namespace Kivo4 {

/// For a step of start-up, whose failure would leave the loading screen up for good: offers another try after every
/// failure to connect, and throws any other.
inline auto UntilItConnects(Core::AsyncCall::Job<> job) {
  return Core::AsyncCall::TryAllowRetry(std::move(job), "Popups_ErrorInternet_Title"_loc, "Popups_ErrorInternet"_loc,
                                        Core::AsyncCall::LoadingScreenType::None, /*allowCancel=*/false,
                                        /*rethrowException=*/true, /*catchAllErrors=*/false);
}

} // namespace Kivo4
