#pragma once

#include "engine/tween/Curve.h"
#include "screens/features/effects/FlyoutObject.h"

namespace Kivo4::UIEffects {

/// Sends a stream of icons from one point to another, spaced by a curve.
class FlyoutController : public Engine::Component {
public:
  /// Ends when the last icon has landed, or at once if a fly-out is running. A negative count means the default.
  Engine::Task<> BeginFlyout(int spawnCount);
  /// Sends no more; those in the air fly on.
  void StopFlyout();
  /// Starts or stops.
  void Go();

  bool IsRunning() const { return isRunning; }
  /// The flight of one icon, and the time over which all of them leave.
  float TweenDuration() const { return tweenDuration; }
  float FlyoutDuration() const { return flyoutSpawnCurve.Keys().empty() ? 0 : flyoutSpawnCurve.Keys().back().time; }

private:
  void OnCreate() override;
  /// The wait after each icon.
  std::vector<float> GenerateSpawnRates(int curveSteps) const;
  Engine::Routine SpawnFlyoutRoutine(std::vector<float> spawnRates, Engine::CancellationToken stop);

  Engine::Ref<FlyoutObject> flyoutTemplate;
  Engine::Ref<Engine::Transform> startPoint;
  Engine::Ref<Engine::Transform> endPoint;
  float tweenDuration = 0.5f;
  int maxSpawnCount = 40;
  int defaultSpawnCount = 20;
  Engine::Curve flyoutSpawnCurve;

  std::shared_ptr<FlyoutPool> pool;
  Engine::CancellationSource cancellationSource;
  bool isRunning = false;

  ENGINE_TYPE(FlyoutController);
};

} // namespace Kivo4::UIEffects
