#pragma once

#include "engine/base/Random.h"
#include "minigames/components/MinigameComponent.h"

namespace Kivo4 {

ENGINE_DEFINE_ENUM(EShakerMode, OnShakeIntensityThresholdsReached, OnShakeDurationThresholdsReached,
                   OnAllThresholdsReached);

/// Detects that the device is shaken. An intensity is the square of how far a reading lies from the recent ones, in g.
class Shaker : public MinigameComponent {
public:
  /// Jiggles the target, or jiggles it harder. When the jiggle has died down, shaking counts as ended.
  void Shake(float intensity);
  Engine::Transform& TargetTransform() const;

private:
  void OnStart() override;
  void OnUpdate() override;
  bool ThresholdsReached(float intensity) const;
  Engine::Routine Jiggle();

  Engine::WiredEvent<Engine::Ref<Shaker>> onShakingStarted, onShakingEnded;
  /// Raised in every frame that qualifies.
  Engine::WiredEvent<> onShakeThresholdReached;
  EShakerMode shakerMode = EShakerMode::OnShakeIntensityThresholdsReached;
  float shakeIntensityThreshold = 0;
  /// Hard shaking counts double towards it.
  float shakeDurationThreshold = 0;
  bool applyShakeToObjectTransform = false;
  Engine::Ref<Engine::Transform> targetTransform;

  Engine::Vec3 lowPassValue{0};
  float shakeDuration = 0;
  bool currentlyShaking = false;
  /// The pose from before the jiggle.
  Engine::Vec3 originPosition{0};
  Engine::Quat originRotation = Engine::NoRotation;
  Engine::RoutineHandle jiggle;
  float jiggleAmplitude = 0;
  Engine::RandomGenerator random;

  ENGINE_TYPE(Shaker);
};

} // namespace Kivo4
