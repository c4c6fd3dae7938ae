#pragma once

#include "minigames/components/MinigameComponent.h"

namespace Engine {
class LineRenderer;
} // namespace Engine

namespace Kivo4 {

/// A cord, its object's `LineRenderer`, to pull from one object to another. Its end follows the finger only over
/// colliders, so the scene needs a backdrop that has one. It reads the live touches.
class Wire : public MinigameComponent {
public:
  /// Picks the wire up if its start lies at this place on the screen.
  void GrabLine(Engine::Vec3 pos);
  bool CanDrag() const;

private:
  void OnStart() override;
  void OnUpdate() override;
  void LetGo();
  void Pull(Engine::Vec2 screenPoint);
  static std::optional<Engine::RaycastHit> Cast(Engine::Vec2 screenPoint);

  Engine::WiredEvent<> onWireConnected;
  Engine::Ref<Engine::GameObject> object1, object2;
  /// Those that must be connected first.
  std::vector<Engine::Ref<Wire>> wireDependencies;
  /// Takes over the same touch.
  Engine::Ref<Wire> chainableWire;

  Engine::Ref<Engine::LineRenderer> lineRenderer;
  bool dragging = false;
  bool connected = false;

  ENGINE_TYPE(Wire);
};

} // namespace Kivo4
