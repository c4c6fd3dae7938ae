#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

/// Shifts its object from where a clip has put it. Without such a clip the shifts add up, frame after frame.
class OffsetAnimationPosition : public Engine::Component {
private:
  void OnLateUpdate() override;

  Engine::Vec3 position_offset{0};

  ENGINE_TYPE(OffsetAnimationPosition);
};

} // namespace Kivo4
