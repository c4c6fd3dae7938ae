/*
 * Easing functions that turn progress `t`, from 0 to 1, into a value. Curves climb from about 0 to
 * 1, while pulses and shakes return to 0. Most families write out only the In curve and derive the
 * others through `Out` and `InOut`; Bounce starts from its Out curve, and Elastic spells out all
 * three. Nothing is stored between calls, and `t` is not clamped.
 */
#include "foundation/tweens/EaseFunc.h"

#include <cmath>
#include <numbers>

namespace Nimbrel::Tweening::EaseFunc {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float DefaultShakeFrequency = 80;

// Turns the curve by half a turn: `OutQuad(0.25)` is 1 - 0.75 * 0.75 = 0.4375.
float Out(float (*in)(float), float t) {
  return 1 - in(1 - t);
}
// Squeezes the curve into the first half and its mirror image into the second. `InOutQuad` gives
// 0.125 at 0.25 and 0.875 at 0.75. The halves meet at 0.5 only if `in(1)` is 1.
float InOut(float (*in)(float), float t) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// The frequency is in radians over the whole run, so 80 makes about 12.7 swings. `PulseSin` fades
// them in and out.
float Shake(float frequency, float t) {
  return PulseSin(t) * std::sin(frequency * t);
}
// Equals `PulseSin` times (1 + sine) / 2, so unlike `Shake` it does not swing below 0.
float PulseShake(float frequency, float t) {
  return (Shake(frequency, t) + PulseSin(t)) / 2;
}
// Negative until `t` reaches overshoot / (overshoot + 1), about 0.63 for `InBack`, and 1 at the
// end for any overshoot.
float Back(float overshoot, float t) {
  return t * t * ((overshoot + 1) * t - overshoot);
}
bool IsEnd(float t) {
  return t == 0 || t == 1;
}

} // namespace

float Linear(float t) {
  return t;
}
float Snap(float t) {
  return t > 0.5f ? 1 : 0;
}

float PulseSin(float t) {
  // The quarter shift starts the sine at its lowest point, giving 0 at both ends and 1 in the
  // middle.
  return (std::sin(2 * Pi * (t - 0.25f)) + 1) / 2;
}
float PulseSinShake(float t) {
  return PulseShake(DefaultShakeFrequency, t);
}
EaseDelegate PulseSinShakeFreq(float shakeFrequency) {
  return std::bind_front(PulseShake, shakeFrequency);
}
float SinShake(float t) {
  return Shake(DefaultShakeFrequency, t);
}
EaseDelegate SinShakeFreq(float shakeFrequency) {
  return std::bind_front(Shake, shakeFrequency);
}
float PulseCircular(float t) {
  // The upper half of a circle, highest at 0.5. Outside 0 to 1 the root is of a negative number
  // and gives NaN.
  return std::sqrt(1 - (2 * t - 1) * (2 * t - 1));
}

float InSine(float t) {
  return 1 - std::cos(t * Pi / 2);
}
float OutSine(float t) {
  return Out(InSine, t);
}
float InOutSine(float t) {
  return InOut(InSine, t);
}

float InQuad(float t) {
  return t * t;
}
float OutQuad(float t) {
  return Out(InQuad, t);
}
float InOutQuad(float t) {
  return InOut(InQuad, t);
}

float InCubic(float t) {
  return t * t * t;
}
float OutCubic(float t) {
  return Out(InCubic, t);
}
float InOutCubic(float t) {
  return InOut(InCubic, t);
}

float InQuart(float t) {
  return t * t * t * t;
}
float OutQuart(float t) {
  return Out(InQuart, t);
}
float InOutQuart(float t) {
  return InOut(InQuart, t);
}

float InQuint(float t) {
  return t * t * t * t * t;
}
float OutQuint(float t) {
  return Out(InQuint, t);
}
float InOutQuint(float t) {
  return InOut(InQuint, t);
}

float InExpo(float t) {
  // Starts at 2^-10, about 0.001, rather than 0.
  return std::exp2(10 * (t - 1));
}
float OutExpo(float t) {
  return Out(InExpo, t);
}
float InOutExpo(float t) {
  return InOut(InExpo, t);
}

float InCirc(float t) {
  return 1 - std::sqrt(1 - t * t);
}
float OutCirc(float t) {
  return Out(InCirc, t);
}
float InOutCirc(float t) {
  return InOut(InCirc, t);
}

float InBack(float t) {
  return Back(1.70158f, t);
}
float OutBack(float t) {
  return Out(InBack, t);
}
float InOutBack(float t) {
  // This overshoot dips to about -0.2, which `InOut` halves to -0.1, as deep as `InBack`.
  return InOut([](float u) { return Back(2.5949094f, u); }, t);
}

float InElastic(float t) {
  // The ends are returned as they are, because the formula misses 0 slightly at the start.
  return IsEnd(t) ? t : InExpo(t) * std::sin(-2 * Pi * (t - 1 - 0.075f) / 0.3f);
}
float OutElastic(float t) {
  return IsEnd(t) ? t : std::exp2(-10 * t) * std::sin(2 * Pi * (t - 1) / 0.3f) + 1;
}

float InOutElastic(float t) {
  if (IsEnd(t))
    return t;
  // Runs from -1 to 1, and its sign picks the growing or the fading half.
  const float v = 2 * t - 1;
  const float swing = std::sin(2 * Pi * (v - 1) / 0.45f) / 2;
  return v < 0 ? -std::exp2(10 * v) * swing : std::exp2(-10 * v) * swing + 1;
}

float InBounce(float t) {
  return Out(OutBounce, t);
}
float InOutBounce(float t) {
  return InOut(InBounce, t);
}

float OutBounce(float t) {
  // A parabola whose lowest point is `floor` at `middle`. Neighbouring arcs meet at 1, where the
  // bounce hits. For `t` = 0.5 the second arc gives 0.0156 + 0.75, about 0.766.
  const auto arc = [t](float middle, float floor) { return 7.5625f * (t - middle) * (t - middle) + floor; };
  if (t < 0.36363637f)
    return arc(0, 0);
  if (t < 0.72727275f)
    return arc(0.54545456f, 0.75f);
  if (t < 0.90909094f)
    return arc(0.8181818f, 0.9375f);
  return arc(0.95454544f, 0.984375f);
}

} // namespace Nimbrel::Tweening::EaseFunc
