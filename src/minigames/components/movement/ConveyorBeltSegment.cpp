/*
 * Rolls one segment of a belt forward in each frame while the belt allows it, and sends it to the
 * back of the row once its path has come close enough to the resetter. The back is found through
 * the previous segment, so Init has to link the ring before PositionNextToSegment is called.
 */
#include "minigames/components/movement/ConveyorBeltSegment.h"

#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"
#include "minigames/components/movement/ConveyorBelt.h"

using namespace Engine;

namespace Kivo4 {

namespace {

constexpr float Overlap = 0.1f;
constexpr float ResetDistance = 0.1f;

// Measures from the point to the nearest place on the whole path of one frame, not just to its
// end, so that a fast segment cannot jump over the resetter. For a step from z 0 to z 1 and a
// point at z 0.6 the result is 0, though the end is 0.4 away.
float DistanceToStep(const Vec3& point, const Vec3& from, const Vec3& step) {
  const Vec3 way = Normalized(step);
  return glm::distance(point, from + way * std::clamp(glm::dot(point - from, way), 0.f, glm::length(step)));
}

} // namespace

ENGINE_REGISTER(ConveyorBeltSegment, type) {
  type.Base<Component>()
      .Method("SetPosition", &ConveyorBeltSegment::SetPosition)
      .Method("PositionNextToSegment", &ConveyorBeltSegment::PositionNextToSegment);
}

void ConveyorBeltSegment::Init(Ref<ConveyorBelt> owningBelt, Ref<ConveyorBeltSegment> previous) {
  belt = std::move(owningBelt);
  previousSegment = std::move(previous);
}

void ConveyorBeltSegment::SetPosition(Vec3 localPosition) {
  GetTransform().SetLocalPosition(localPosition);
}

void ConveyorBeltSegment::PositionNextToSegment() {
  const Transform& previous = previousSegment->GetTransform();
  // Positions are at the middle of a segment, so half of each length lies between two of them.
  // Lengths of 4 and 2 give (4 + 2) / 2 - 0.1 = 2.9.
  const float gap = (previous.LocalScale().z + GetTransform().LocalScale().z) / 2 - Overlap;
  SetPosition(previous.LocalPosition() - Vec3(0, 0, gap));
}

void ConveyorBeltSegment::OnUpdate() {
  if (!belt || !belt->AllowedToRoll())
    return;
  const Vec3 from = GetTransform().LocalPosition();
  const Vec3 step = GetTransform().LocalRotation() * Vec3(0, 0, belt->Speed() * Time::Delta());
  SetPosition(from + step);
  if (DistanceToStep(belt->Resetter()->LocalPosition(), from, step) < ResetDistance)
    PositionNextToSegment();
}

} // namespace Kivo4
