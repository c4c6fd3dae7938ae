#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

class ConveyorBelt;

class ConveyorBeltSegment : public Engine::Component {
public:
  void Init(Engine::Ref<ConveyorBelt> owningBelt, Engine::Ref<ConveyorBeltSegment> previous);
  void SetPosition(Engine::Vec3 localPosition);
  /// Behind the segment that it follows, overlapping it a little.
  void PositionNextToSegment();

private:
  void OnUpdate() override;

  Engine::Ref<ConveyorBelt> belt;
  Engine::Ref<ConveyorBeltSegment> previousSegment;

  ENGINE_TYPE(ConveyorBeltSegment);
};

} // namespace Kivo4
