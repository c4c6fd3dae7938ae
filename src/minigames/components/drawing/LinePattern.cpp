/*
 * Lays segments along a line renderer's points and raises an event when enough of them have
 * reported ink. The segments call `FlagSegmentDetected`, and the children of the renderer's object
 * are the total to reach.
 */
#include "minigames/components/drawing/LinePattern.h"

#include "engine/base/Numbers.h"
#include "engine/reflect/Register.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "minigames/components/drawing/LineSegment.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(LinePattern, type) {
  type.Base<MinigameComponent>()
      .Field("segmentToClone", &LinePattern::segmentToClone)
      .Field("lineRenderer", &LinePattern::lineRenderer)
      .Field("spacing", &LinePattern::spacing)
      .Field("tagToDetect", &LinePattern::tagToDetect)
      .Field("detectionMaterial", &LinePattern::detectionMaterial)
      .Field("onCompletedPattern", &LinePattern::onCompletedPattern)
      .Method("BuildLineWithSegments", &LinePattern::BuildLineWithSegments)
      .Method("ClearSegments", &LinePattern::ClearSegments)
      .Method("StickSegmentsToSurface", &LinePattern::StickSegmentsToSurface)
      .Method("FlagSegmentDetected", &LinePattern::FlagSegmentDetected);
}

void LinePattern::OnStart() {
  Require(static_cast<bool>(segmentToClone), "LinePattern", "segmentToClone");
  Require(static_cast<bool>(lineRenderer), "LinePattern", "lineRenderer");
  Require(detectionMaterial != nullptr, "LinePattern", "detectionMaterial");
  lineRenderer->SetEnabled(false);
}

// Every child of the line's object counts, so one that is not a segment would keep the pattern
// from completing.
int LinePattern::SegmentsCount() const {
  return lineRenderer->Owner().ChildCount();
}

// Relies on each segment reporting once. The test for equality raises the event at that one count
// and not again for later reports; a report made while the pattern is not running is lost.
void LinePattern::FlagSegmentDetected() {
  if (componentRunning && ++segmentsDetected == SegmentsCount())
    onCompletedPattern();
}

void LinePattern::BuildLineWithSegments() {
  for (int i = 1; i < lineRenderer->PositionCount(); ++i) {
    const Vec3 from = lineRenderer->GetPosition(i - 1), way = lineRenderer->GetPosition(i) - from;
    // The added 0.1 makes a stretch round up from a remainder of about 0.4. With a spacing of 0.3,
    // a length of 0.75 gives 2.6 and so 3 segments, at 0, 0.3 and 0.6. The stretch's end is left
    // to the next stretch, which starts there.
    const int count = static_cast<int>(RoundHalfToEven(glm::length(way) / spacing + 0.1f));
    for (int k = 0; k < count; ++k)
      Instantiate(segmentToClone, &lineRenderer->Owner(), {.active = true})
          ->GetTransform()
          .SetLocalPosition(from + Normalized(way) * (spacing * static_cast<float>(k)));
  }
  // The template is switched off after the cloning; the clones were made active explicitly.
  segmentToClone->Owner().SetActive(false);
}

void LinePattern::ClearSegments() {
  for (const auto& child : lineRenderer->Owner().Children())
    child->DestroyNow();
}

void LinePattern::StickSegmentsToSurface() {
  for (const auto& child : lineRenderer->Owner().Children())
    if (const auto segment = child->GetComponent<LineSegment>())
      segment->StickToSurface();
  lineRenderer->SetEnabled(false);
}

} // namespace Kivo4
