/*
 * Builds the belt once at the start: it clones the templates into a pool, links the segments into
 * a ring and lays them out in a row from the resetter towards -z. From then on the segments move
 * themselves, and ask the belt for its speed, its resetter and whether they may roll.
 */
#include "minigames/components/movement/ConveyorBelt.h"

#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"
#include "minigames/components/movement/ConveyorBeltSegment.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(ConveyorBelt, type) {
  type.Base<MinigameComponent>()
      .Field("segmentsToClone", &ConveyorBelt::segmentsToClone)
      .Field("resetter", &ConveyorBelt::resetter)
      .Field("poolSize", &ConveyorBelt::poolSize)
      .Field("speed", &ConveyorBelt::speed)
      .Method("AllowRolling", &ConveyorBelt::AllowRolling);
}

void ConveyorBelt::SetRunningState(bool running) {
  MinigameComponent::SetRunningState(running);
  // Running again does not bring the rolling back. AllowRolling has to be called once more after a
  // stop.
  if (!running)
    allowedToRoll = false;
}

void ConveyorBelt::OnStart() {
  Require(!segmentsToClone.empty(), "ConveyorBelt", "segmentsToClone");
  Require(static_cast<bool>(resetter), "ConveyorBelt", "resetter");

  std::vector<Ref<ConveyorBeltSegment>> segments;
  for (int i = 0; i < poolSize; ++i) {
    const auto segment = Instantiate(segmentsToClone[i % segmentsToClone.size()], &Owner(), {.active = true});
    segment->Owner().SetName(fmt::format("{} - {}", segment->Name(), i));
    segments.push_back(segment);
  }
  // This needs a pass of its own, since the first segment follows the last, which must exist by
  // then. In a pool of 4, segment 0 follows 3 and segment 1 follows 0. The order matters too: each
  // is placed against the one before it, which must already have its place.
  for (int i = 0; i < poolSize; ++i) {
    segments[i]->Init(this, segments[(i + poolSize - 1) % poolSize]);
    if (i == 0)
      segments[i]->SetPosition(resetter->LocalPosition());
    else
      segments[i]->PositionNextToSegment();
  }
  for (const auto& original : segmentsToClone)
    original->Owner().SetActive(false);
}

} // namespace Kivo4
