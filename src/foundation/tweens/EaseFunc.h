#pragma once

#include "engine/base/Delegate.h"

namespace Nimbrel::Tweening {

using EaseDelegate = Engine::Delegate<float(float)>;

/// The eases of `NbTween`. Unlike the engine's they do not clamp `t`, and the Expo ones miss their end points a little.
namespace EaseFunc {

float Linear(float t);
float Snap(float t);

/// These are 0 at both ends.
float PulseSin(float t);
float PulseSinShake(float t);
EaseDelegate PulseSinShakeFreq(float shakeFrequency);
float SinShake(float t);
EaseDelegate SinShakeFreq(float shakeFrequency);
float PulseCircular(float t);

float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);
float InBack(float t);
float OutBack(float t);
float InOutBack(float t);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);

} // namespace EaseFunc

} // namespace Nimbrel::Tweening
