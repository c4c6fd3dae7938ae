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
  if (const auto controller = Controller())
    lowPassValue = controller->Inputs()->GyroAcceleration();
}

void Shaker::OnUpdate() {
  if (!componentRunning || !Controller()->Inputs()->IsFresh())
    return;
  const Vec3 acceleration = Controller()->Inputs()->GyroAcceleration();
  lowPassValue = Lerp(lowPassValue, acceleration, LowPassFilterFactor);
  const float intensity = glm::dot(acceleration - lowPassValue, acceleration - lowPassValue);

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

bool Shaker::ThresholdsReached(float intensity) const {
  return (shakerMode == EShakerMode::OnShakeDurationThresholdsReached || intensity >= shakeIntensityThreshold) &&
         (shakerMode == EShakerMode::OnShakeIntensityThresholdsReached || shakeDuration >= shakeDurationThreshold);
}

void Shaker::Shake(float intensity) {
  std::erase_if(jiggles, [](const RoutineHandle& jiggle) { return !jiggle.IsRunning(); });
  if (jiggles.empty()) {
    originPosition = TargetTransform().LocalPosition();
    originRotation = TargetTransform().LocalRotation();
  }
  const RoutineHandle jiggle = StartRoutine(Jiggle(intensity / 100));
  jiggles.push_back(jiggle);
}

Routine Shaker::Jiggle(float amplitude) {
  const auto draw = [this] { return random.Range(-1.f, 1.f); };
  for (; amplitude > 0; amplitude -= ShakeDecay) {
    Vec3 inSphere;
    do
      inSphere = {draw(), draw(), draw()};
    while (glm::length(inSphere) > 1);
    TargetTransform().SetLocalPosition(originPosition + inSphere * amplitude);
    TargetTransform().SetLocalRotation(
        glm::normalize(originRotation + Quat{draw(), draw(), draw(), draw()} * (amplitude * 0.2f)));
    co_await NextFrame();
  }
  TargetTransform().SetLocalPosition(originPosition);
  TargetTransform().SetLocalRotation(originRotation);
  if (std::exchange(currentlyShaking, false))
    onShakingEnded(this);
}

} // namespace Kivo4
