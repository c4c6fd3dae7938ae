#pragma once

#include "engine/input/Input.h"
#include "minigames/components/MinigameComponent.h"

namespace Kivo4 {

/// A component that finds out by a ray what the finger of the input snapshot is on.
class TouchComponent : public MinigameComponent {
protected:
  /// False while the snapshot stands still, when acting on it would repeat its last frame.
  static bool InputIsFresh();
  /// The finger is off the screen while the snapshot stands still. A gesture must be dropped then, or the tap that ends
  /// the pause would finish it.
  static bool LiftedUnseen();
  /// Null without a finger, and while the snapshot stands still.
  static const Engine::Touch* CurrentTouch();

  std::optional<Engine::RaycastHit> Cast(const Engine::Touch& touch) const;
  bool IsOwn(const std::optional<Engine::RaycastHit>& hit) const;

private:
  int layerMask = Engine::Physics::DefaultLayers;

  ENGINE_TYPE(TouchComponent);
};

} // namespace Kivo4
