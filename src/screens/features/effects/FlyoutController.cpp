/*
 * Sends pooled icons from a start point to an end point, with waits between them shaped by a
 * curve. Go starts a run or stops the current one. BeginFlyout prepares the waits and follows the
 * spawning routine to its end, while StopFlyout cancels the token that the routine checks before
 * each icon.
 */
#include "screens/features/effects/FlyoutController.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"

#include <numeric>

using namespace Engine;

namespace Kivo4::UIEffects {

ENGINE_REGISTER(FlyoutController, type) {
  type.Base<Component>()
      .Field("flyoutTemplate", &FlyoutController::flyoutTemplate)
      .Field("startPoint", &FlyoutController::startPoint)
      .Field("endPoint", &FlyoutController::endPoint)
      .Field("tweenDuration", &FlyoutController::tweenDuration)
      .Field("maxSpawnCount", &FlyoutController::maxSpawnCount)
      .Field("defaultSpawnCount", &FlyoutController::defaultSpawnCount)
      .Field("flyoutSpawnCurve", &FlyoutController::flyoutSpawnCurve)
      .Method("Go", &FlyoutController::Go);
}

void FlyoutController::OnCreate() {
  pool = std::make_shared<FlyoutPool>(flyoutTemplate, &Owner());
}

std::vector<float> FlyoutController::GenerateSpawnRates(int curveSteps) const {
  std::vector<float> rates;
  for (int k = 0; k < curveSteps; ++k)
    rates.push_back(flyoutSpawnCurve.Evaluate(static_cast<float>(k) / FlyoutDuration()));
  // Scales the waits to add up to the whole duration: 1, 1 and 2 over 2 seconds become 0.5, 0.5
  // and 1. If all are zero the results are not finite, and the routine skips those waits.
  const float scale = FlyoutDuration() / std::accumulate(rates.begin(), rates.end(), 0.0f);
  for (float& rate : rates)
    rate *= scale;
  return rates;
}

Task<> FlyoutController::BeginFlyout(int spawnCount) {
  if (std::exchange(isRunning, true))
    co_return;
  cancellationSource = {};
  // The run keeps its own token, because the next run replaces the source.
  const CancellationToken stop = cancellationSource.Token();
  // A negative count means the default, and the cap applies to both.
  const int count = std::min(spawnCount < 0 ? defaultSpawnCount : spawnCount, maxSpawnCount);
  co_await StartRoutine(SpawnFlyoutRoutine(GenerateSpawnRates(count), stop)).Completion().Settled();
  // Once stopped, another fly-out may have begun.
  if (!stop.IsCancelled())
    StopFlyout();
}

Routine FlyoutController::SpawnFlyoutRoutine(std::vector<float> spawnRates, CancellationToken stop) {
  for (const float wait : spawnRates) {
    if (stop.IsCancelled())
      break;
    const Ref<FlyoutObject> icon = pool->Get();
    icon->GetTransform().SetPosition(startPoint->Position());
    icon->Play(endPoint->Position(), tweenDuration, pool);
    if (std::isfinite(wait))
      co_await Delay(wait);
    else
      Log::Info("Spawn rate was NAN so skip wait");
  }
  // Icons still in flight keep the run going until the pool has them all back.
  while (pool->ActiveCount() > 0)
    co_await EndOfFrame();
}

void FlyoutController::StopFlyout() {
  if (!std::exchange(isRunning, false))
    return;
  Log::Info("Flyout Stopped");
  cancellationSource.Cancel();
}

void FlyoutController::Go() {
  if (isRunning)
    StopFlyout();
  else
    BeginFlyout(-1).Detach();
}

} // namespace Kivo4::UIEffects
