#pragma once

#include "backend/ServerService.h"
#include "backend/playfab/PlayFabServerAdapter.h"

namespace Kivo4 {

/// A client call for code outside the adapters, which renews an expired login first. If the login cannot be renewed,
/// the call is refused in its turn. An error answer is given as it came.
template <class Request>
Engine::Task<Sdk::PlayFab::PlayFabResult<typename Request::Result>> CallAsPlayer(Request request) {
  if (const auto playFab = ServerService::Server().As<PlayFabServerAdapter>())
    co_await playFab->VerifyLoggedIn().Settled();
  co_return co_await PlayFabServerAdapter::ClientAPI().Call(std::move(request));
}

} // namespace Kivo4
