#pragma once

#include "minigames/components/DifficultyScaling.h"
#include "minigames/components/MinigameComponent.h"

namespace Kivo4 {

/// Pushes its object's body the way the device is tilted, and reports the tilt.
class TiltHandler : public MinigameComponent {
protected:
  virtual Engine::Vec3 ProcessTiltInput(Engine::Vec3 input) const;

private:
  void OnStart() override;
  void OnUpdate() override;

  Engine::WiredEvent<Engine::Vec3> onTilting;
  Engine::WiredEvent<> onTiltingX, onTiltingY, onTiltingZ, onNegativeTiltingX, onNegativeTiltingY, onNegativeTiltingZ;
  float tiltingXThreshold = 0.1f, tiltingYThreshold = 0.1f, tiltingZThreshold = 0.1f;
  bool useClamp = false;
  /// Least and greatest.
  Engine::Vec2 xClamp{-1, 1}, yClamp{-1, 1}, zClamp{-1, 1};
  float sensitivity = 1;
  DifficultyScaling<float> sensitivityScaling;
  bool reverseInputs = false;

  ENGINE_TYPE(TiltHandler);
};

} // namespace Kivo4
