#pragma once

#include "minigames/components/MinigameComponent.h"

namespace Kivo4 {

class ConveyorBeltSegment;

/// An endless belt: a row of segments that roll along their +z, each of which goes to the back at the resetter.
class ConveyorBelt : public MinigameComponent {
public:
  void AllowRolling(bool allow) { allowedToRoll = allow; }
  bool AllowedToRoll() const { return allowedToRoll; }
  void SetRunningState(bool running) override;

  const Engine::Ref<Engine::Transform>& Resetter() const { return resetter; }
  float Speed() const { return speed; }

private:
  void OnStart() override;

  /// Used in turn. A segment is as long as its scale in z.
  std::vector<Engine::Ref<ConveyorBeltSegment>> segmentsToClone;
  /// A child of the belt's object.
  Engine::Ref<Engine::Transform> resetter;
  int poolSize = 0;
  float speed = 0;
  bool allowedToRoll = false;

  ENGINE_TYPE(ConveyorBelt);
};

} // namespace Kivo4
