/*
 * Compares each fresh acceleration reading with a smoothed one and treats the squared distance as
 * the shake's intensity. OnUpdate turns that into a duration, raises the start and threshold
 * events, and may pass the intensity to Shake. Shake sets the amplitude and starts Jiggle, a
 * routine that moves the target over several frames while the amplitude shrinks.
 * `currentlyShaking` ties the two together: OnUpdate sets it and Jiggle clears it.
 */
#include "minigames/components/gestures/Shaker.h"

#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"
#include "minigames/round/MinigameController.h"
#include "minigames/round/MinigameInputs.h"

using namespace Engine;

namespace Kivo4 {

namespace {

constexpr float AccelerometerUpdateInterval = 1 / 60.f;
constexpr float LowPassKernelWidthInSeconds = 0.1f;
constexpr float LowPassFilterFactor = AccelerometerUpdateInterval / LowPassKernelWidthInSeconds;
constexpr float RestingIntensity = 0.1f;
// Squared like the intensities, so a reading must lie 2 from the smoothed value.
constexpr float ShakeDetectionThreshold = 2 * 2;
constexpr float SecondsUntilStarted = 0.1f;
constexpr float ShakeDecay = 0.005f;

} // namespace

ENGINE_REGISTER(Shaker, type) {
  type.Base<MinigameComponent>()
      .Field("onShakingStarted", &Shaker::onShakingStarted)
      .Field("onShakingEnded", &Shaker::onShakingEnded)
      .Field("onShakeThresholdReached", &Shaker::onShakeThresholdReached)
      .Field("shakerMode", &Shaker::shakerMode)
      .Field("shakeIntensityThreshold", &Shaker::shakeIntensityThreshold)
      .Field("shakeDurationThreshold", &Shaker::shakeDurationThreshold)
      .Field("applyShakeToObjectTransform", &Shaker::applyShakeToObjectTransform)
      .Field("targetTransform", &Shaker::targetTransform)
      .Method("Shake", &Shaker::Shake);
}

Transform& Shaker::TargetTransform() const {
  return targetTransform ? *targetTransform : GetTransform();
}

void Shaker::OnStart() {
  // Starts the filter at the present reading. From zero, a steady reading of length 1 would give a
  // first intensity of about 0.69, well above RestingIntensity.
  if (const auto controller = Controller())
    lowPassValue = controller->Inputs()->GyroAcceleration();
}

void Shaker::OnUpdate() {
  if (!componentRunning || !Controller()->Inputs()->IsFresh())
    return;
  const Vec3 acceleration = Controller()->Inputs()->GyroAcceleration();
  // The filter moves a sixth of the way before the difference is taken: from 0, a reading of 2.4
  // pulls it to 0.4, which leaves 2 and an intensity of 4.
  lowPassValue = Lerp(lowPassValue, acceleration, LowPassFilterFactor);
  const float intensity = glm::dot(acceleration - lowPassValue, acceleration - lowPassValue);

  // Shaking between the two limits still builds up duration, but goes no further than the return
  // below.
  shakeDuration = intensity > RestingIntensity ? shakeDuration + Time::Delta() : 0;
  if (intensity < ShakeDetectionThreshold)
    return;
  if (shakeDuration > SecondsUntilStarted && !std::exchange(currentlyShaking, true))
    onShakingStarted(this);
  shakeDuration += Time::Delta();
  if (applyShakeToObjectTransform)
    Shake(intensity);
  if (ThresholdsReached(intensity))
    onShakeThresholdReached();
}

// Each single-threshold mode switches off the other test; OnAllThresholdsReached needs both.
// Intensities below ShakeDetectionThreshold never get here.
bool Shaker::ThresholdsReached(float intensity) const {
  return (shakerMode == EShakerMode::OnShakeDurationThresholdsReached || intensity >= shakeIntensityThreshold) &&
         (shakerMode == EShakerMode::OnShakeIntensityThresholdsReached || shakeDuration >= shakeDurationThreshold);
}

void Shaker::Shake(float intensity) {
  // A shake during another one strengthens it instead of starting over from a displaced pose, and shaking ends only
  // when the strongest has died down.
  jiggleAmplitude = std::max(jiggleAmplitude, intensity / 100);
  if (jiggle.IsRunning())
    return;
  // Must be stored before the routine starts, since Jiggle offsets from this pose and restores it
  // at the end.
  originPosition = TargetTransform().LocalPosition();
  originRotation = TargetTransform().LocalRotation();
  jiggle = StartRoutine(Jiggle());
}

Routine Shaker::Jiggle() {
  const auto draw = [this] { return random.Range(-1.f, 1.f); };
  // Decays by frame, not by time: an intensity of 4 gives an amplitude of 0.04, which lasts about
  // 8 frames.
  for (; jiggleAmplitude > 0; jiggleAmplitude -= ShakeDecay) {
    Vec3 inSphere;
    // Draws from a cube and rejects points outside the unit sphere, which keeps the offsets evenly
    // spread in it.
    do
      inSphere = {draw(), draw(), draw()};
    while (glm::length(inSphere) > 1);
    TargetTransform().SetLocalPosition(originPosition + inSphere * jiggleAmplitude);
    TargetTransform().SetLocalRotation(
        glm::normalize(originRotation + Quat{draw(), draw(), draw(), draw()} * (jiggleAmplitude * 0.2f)));
    co_await NextFrame();
  }
  // The last step may pass below zero.
  jiggleAmplitude = 0;
  TargetTransform().SetLocalPosition(originPosition);
  TargetTransform().SetLocalRotation(originRotation);
  if (std::exchange(currentlyShaking, false))
    onShakingEnded(this);
}

} // namespace Kivo4
