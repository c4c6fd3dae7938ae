#pragma once

#include "engine/scene/Transform.h"

namespace Kivo4::UIEffects {

/// Makes a transform swell and shrink for a while.
class Pulser : public Engine::Object {
public:
  Pulser(Engine::Ref<Engine::Transform> toPulse, Engine::Ref<Engine::Component> routineHost)
      : routineHost(std::move(routineHost)), toPulse(std::move(toPulse)) {}

  /// Goes from `startScale` to `scalar` times that and back, `pulseFrequency` times a second.
  void StartPulse(Engine::Vec3 startScale, float duration, float startDelay, float scalar, float pulseFrequency);

private:
  Engine::Routine Pulse(float startDelay);

  Engine::Ref<Engine::Component> routineHost;
  Engine::Ref<Engine::Transform> toPulse;
  Engine::Vec3 startScale{1};
  float pulseFrequency = 1;
  float scalar = 2;
  float counter = 0;
};

} // namespace Kivo4::UIEffects
