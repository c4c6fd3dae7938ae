#pragma once

#include "minigames/components/TouchComponent.h"

namespace Kivo4 {

/// Leaves a copy of its ink wherever the finger is on its object, once a frame.
class DrawingSurface : public TouchComponent {
private:
  void OnStart() override;
  void OnUpdate() override;
  Engine::Task<> ApplyInk(Engine::Vec3 point);

  Engine::Ref<Engine::GameObject> inkObject;
  /// Of each copy, unless `maxScale` is 0.
  float minScale = 0, maxScale = 0;

  Engine::Vec3 previousInkPos{0};

  ENGINE_TYPE(DrawingSurface);
};

} // namespace Kivo4
