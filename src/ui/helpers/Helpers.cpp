/*
 * Computes easing weights, vector and falloff arithmetic, and text forms of time spans. The easing
 * functions turn a time step into a blend weight through `ExponentialDecay`, and nothing here
 * keeps state between calls.
 */
#include "ui/helpers/Helpers.h"

using namespace Engine;

namespace Nimbrel::Helpers {

// `smoothing` is the share of the gap closed per unit of time, so the frame rate does not change
// the outcome: at 0.5, one step of 2 closes 0.75, and so do two steps of 1.
float ExponentialDecay(float deltaTime, float smoothing) {
  return 1 - std::pow(1 - smoothing, deltaTime);
}

Quat ExponentialDecayLerp(const Quat& a, const Quat& b, float deltaTime, float smoothing) {
  const float t = Clamp01(ExponentialDecay(deltaTime, smoothing));
  // A quaternion and its negative are the same rotation; flipping `b` on a negative dot product
  // takes the shorter way round.
  return glm::normalize(a * (1 - t) + (glm::dot(a, b) < 0 ? -b : b) * t);
}

float ExponentialDecayLerpAngle(float a, float b, float deltaTime, float smoothing) {
  return ExponentialDecayLerp(a, a + DeltaAngle(a, b), deltaTime, smoothing);
}

Vec2 ExponentialDecaySlerp(Vec2 a, Vec2 b, float deltaTime, float smoothing) {
  return Slerp(a, b, ExponentialDecay(deltaTime, smoothing));
}

Vec2 Slerp(Vec2 start, Vec2 end, float percent) {
  // Rounding can take the product of two unit vectors past 1.
  const float dot = std::clamp(glm::dot(start, end), -1.0f, 1.0f);
  const float angle = std::acos(dot) * percent;
  return start * std::cos(angle) + Normalized(end - start * dot) * std::sin(angle);
}

float ScalarProjection(float vecX, float vecY, float dirX, float dirY, bool isDirNormalised) {
  return Vector2Dot(vecX, vecY, dirX, dirY) / (isDirNormalised ? 1 : std::hypot(dirX, dirY));
}

float Vector2Dot(float vec1X, float vec1Y, float vec2X, float vec2Y) {
  return vec1X * vec2X + vec1Y * vec2Y;
}

float Attenuation_RadiusFalloff(float radius, float falloff, Vec3 fromPos, Vec3 toPos) {
  return Attenuation_InnerOuterRadiusFalloff(radius, 0, falloff, fromPos, toPos);
}

float Attenuation_InnerOuterRadiusFalloff(float outerRadius, float innerRadius, float falloff, Vec3 fromPos,
                                          Vec3 toPos) {
  // `x` is 1 at the inner radius and 2 at the outer one. With radii 0 and 10 and a falloff of
  // 0.25, a distance of 5 gives x = 1.5 and a result of about 0.26, and a distance of 10 gives 0.
  // The radii must differ, and `falloff` must not be 1.
  const float x = (glm::distance(fromPos, toPos) - innerRadius) / (outerRadius - innerRadius) + 1;
  return std::max((1 / (x * x) - falloff) / (1 - falloff), 0.0f);
}

std::string TimeToDisplayString(TimeSpan timeSpan) {
  return timeSpan.Days() >= 1 ? fmt::format("{:2}D {:2}H", timeSpan.Days(), timeSpan.Hours())
                              : fmt::format("{:2}:{:2}H", timeSpan.Hours(), timeSpan.Minutes());
}

std::string TimeToDynamicString(TimeSpan timeSpan) {
  if (timeSpan.Days() >= 1)
    return TimeToDisplayString(timeSpan);
  if (timeSpan.Hours() >= 1)
    return fmt::format("{:02}h {:02}m", timeSpan.Hours(), timeSpan.Minutes());
  if (timeSpan.Minutes() >= 1)
    return fmt::format("{:02}m {:02}s", timeSpan.Minutes(), timeSpan.Seconds());
  return fmt::format("{:02}s", timeSpan.Seconds());
}

std::string TimeToDigitalOutputString(TimeSpan timeSpan) {
  // The colon shows during every other second, and two spaces of the same length replace it in
  // between, so repeated calls make it blink.
  return fmt::format("{}{:2}H {}{:2}M", timeSpan.Days() >= 1 ? fmt::format("{:2}D ", timeSpan.Days()) : "",
                     timeSpan.Hours(), std::fmod(timeSpan.TotalSeconds(), 2) < 1 ? ": " : "  ", timeSpan.Minutes());
}

DateTime StringToTime(std::string_view input) {
  return input.empty() ? DateTime::Now() : DateTime::ParseExact(input, "yyyy-MM-dd-HH-mm-ss");
}

} // namespace Nimbrel::Helpers
