#pragma once

#include "engine/reflect/Enum.h"
#include "engine/tasks/Task.h"

/// Keeps the client below the rates at which PlayFab starts to refuse a player's updates.
namespace Kivo4::PlayFabRateLimiter {

ENGINE_DEFINE_ENUM(ApiCallType, EntityProfileUpdate, PlayerDataUpdate, CharacterDataUpdate);

/// In seconds of real time: the longest wait for one window, and what is added to each wait.
inline constexpr double MaxAllowedWaitTime = 8;
inline constexpr double WaitBufferTime = 1;

/// Waits for room in the last 15 seconds, 5 minutes and hour in turn, then counts the call.
Engine::Task<> WaitPlayFabReadyAsync(ApiCallType callType);

} // namespace Kivo4::PlayFabRateLimiter
