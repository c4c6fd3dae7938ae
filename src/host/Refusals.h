// The ways to say no. Each undoes all that the call has changed.
#pragma once

#include "backend/models/functions/ServerFunction.h"
#include "sdk/playfab/PlayFabError.h"

namespace Kivo4::Host {

using ErrorCode = Sdk::PlayFab::PlayFabErrorCode;

/// Answers the call with a PlayFab error.
struct CallError : Engine::Exception {
  CallError(ErrorCode code, const std::string& message) : Exception(message), code(code) {}
  ErrorCode code;
};

/// Answers with 429: the caller has done this as often as it may for now, and may try again after so many seconds.
struct Throttled : CallError {
  Throttled(const std::string& message, int retryAfterSeconds)
      : CallError(ErrorCode::APIClientRequestRateLimitExceeded, message), retryAfterSeconds(retryAfterSeconds) {}
  int retryAfterSeconds;
};

/// Gives the function a normal result with `BlunkError` set and its flags false. The player is shown nothing.
struct SoftRefusal : Engine::Exception {
  explicit SoftRefusal(EBlunkError code = EBlunkError::Unknown) : Exception("Refused"), code(code) {}
  EBlunkError code;
};

/// Fails the function, which opens a popup. Needed wherever the client takes any result for success.
ENGINE_EXCEPTION(HardRefusal);

} // namespace Kivo4::Host
