/*
 * Casts a ray forward each frame until it meets an object with the pattern's tag, then changes its
 * material and reports to the pattern once. The pattern supplies the ray's length, the tag and the
 * material, so `linePattern` must be set even for `StickToSurface`.
 */
#include "minigames/components/drawing/LineSegment.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "minigames/components/drawing/LinePattern.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(LineSegment, type) {
  type.Base<MinigameComponent>()
      .Field("meshRenderer", &LineSegment::meshRenderer)
      .Field("linePattern", &LineSegment::linePattern)
      .Method("StickToSurface", &LineSegment::StickToSurface);
}

std::optional<RaycastHit> LineSegment::LookAhead() const {
  return Physics::Raycast({GetTransform().Position(), GetTransform().Forward()}, linePattern->DetectionRayLenght());
}

void LineSegment::OnUpdate() {
  if (!componentRunning || tagItemDetected)
    return;
  const auto hit = LookAhead();
  if (!hit || hit->collider->Owner().Tag() != EnumName(linePattern->TagToDetect()))
    return;
  // Set for good, which keeps the pattern's count to one report for each segment.
  tagItemDetected = true;
  meshRenderer->SetMaterial(linePattern->DetectionMaterial());
  linePattern->FlagSegmentDetected();
}

void LineSegment::StickToSurface() {
  // The gap is along the world's z, whichever way the segment faces: a hit at z = 5 puts it at
  // 4.98.
  if (const auto hit = LookAhead())
    GetTransform().SetPosition(hit->point - Vec3(0, 0, 0.02f));
  else
    Log::Error(
        "LineSegment in {}. No surface found. Are you sure the Segment raycast is pointing in the correct direction?",
        Name());
}

} // namespace Kivo4
