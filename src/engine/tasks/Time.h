#pragma once

#include <cstdint>

/// The frame's time, in seconds. Game time follows the time scale; real time does not.
namespace Engine::Time {

inline constexpr float FixedDelta = 0.02f;

float Delta();
float RealDelta();
/// Since the application started, as of this frame's beginning.
double Now();
double RealNow();
/// Real time at this very moment, for stopwatches.
double SinceStart();
/// 0 until the first frame begins.
std::int64_t FrameCount();

float Scale();
void SetScale(float scale);

/// For the frame loop only.
void Reset();
void BeginFrame();

} // namespace Engine::Time
