// The general toolbox of the Nimbrel libraries. Its collections and its hierarchy searches have headers of their own.
#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Math.h"

namespace Nimbrel::Helpers {

/// An absent text equals the empty one.
inline bool IsStringEquals(std::optional<std::string_view> a, std::optional<std::string_view> b) {
  return a.value_or("") == b.value_or("");
}

/// Where `smoothing` is the part of the way that is covered in one second.
float ExponentialDecay(float deltaTime, float smoothing);
/// For numbers and vectors.
template <class T> T ExponentialDecayLerp(const T& a, const T& b, float deltaTime, float smoothing) {
  return Engine::Lerp(a, b, ExponentialDecay(deltaTime, smoothing));
}
Engine::Quat ExponentialDecayLerp(const Engine::Quat& a, const Engine::Quat& b, float deltaTime, float smoothing);
/// In degrees, the shorter way round.
float ExponentialDecayLerpAngle(float a, float b, float deltaTime, float smoothing);
/// Both are for unit vectors.
Engine::Vec2 ExponentialDecaySlerp(Engine::Vec2 a, Engine::Vec2 b, float deltaTime, float smoothing);
Engine::Vec2 Slerp(Engine::Vec2 start, Engine::Vec2 end, float percent);

float ScalarProjection(float vecX, float vecY, float dirX, float dirY, bool isDirNormalised);
float Vector2Dot(float vec1X, float vec1Y, float vec2X, float vec2Y);

/// 1 at distance 0, falling with the inverse square, and 0 from where that reaches `falloff`.
float Attenuation_RadiusFalloff(float radius, float falloff, Engine::Vec3 fromPos, Engine::Vec3 toPos);
/// 1 at the inner radius, and more inside it.
float Attenuation_InnerOuterRadiusFalloff(float outerRadius, float innerRadius, float falloff, Engine::Vec3 fromPos,
                                          Engine::Vec3 toPos);

inline Engine::Color ColourWithAlpha(Engine::Color color, float a) {
  return color.WithAlpha(a);
}
inline float GetTotalCoinMultiplier() {
  return 1;
}

/// " 2D  5H" or " 5:30H".
std::string TimeToDisplayString(Engine::TimeSpan timeSpan);
/// The two largest units: " 2D  5H", "05h 30m", "07m 09s" or "09s".
std::string TimeToDynamicString(Engine::TimeSpan timeSpan);
/// " 2D  5H : 30M", with a colon that blinks.
std::string TimeToDigitalOutputString(Engine::TimeSpan timeSpan);
inline std::string TimeToString(Engine::DateTime input, std::string_view format) {
  return input.ToString(format);
}
/// From "yyyy-MM-dd-HH-mm-ss", and throws for any other form. The empty text is now.
Engine::DateTime StringToTime(std::string_view input);

} // namespace Nimbrel::Helpers
