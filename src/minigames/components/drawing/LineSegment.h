#pragma once

#include "minigames/components/MinigameComponent.h"

namespace Engine {
class MeshRenderer;
} // namespace Engine

namespace Kivo4 {

class LinePattern;

/// One dot of a `LinePattern`. It looks along its +z for ink, until it has found some.
class LineSegment : public MinigameComponent {
public:
  bool TagItemDetected() const { return tagItemDetected; }
  /// Moves it to just before whatever it looks at.
  void StickToSurface();

private:
  void OnUpdate() override;
  std::optional<Engine::RaycastHit> LookAhead() const;

  Engine::Ref<Engine::MeshRenderer> meshRenderer;
  Engine::Ref<LinePattern> linePattern;
  bool tagItemDetected = false;

  ENGINE_TYPE(LineSegment);
};

} // namespace Kivo4
