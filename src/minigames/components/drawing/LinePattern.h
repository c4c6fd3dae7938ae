#pragma once

#include "minigames/components/MinigameComponent.h"

namespace Engine {
class LineRenderer;
class Material;
} // namespace Engine

namespace Kivo4 {

class LineSegment;

/// A line to trace. Its segments are the children of its line's object, and it is complete when each has found ink.
class LinePattern : public MinigameComponent {
public:
  /// These three lay the segments out before play.
  void BuildLineWithSegments();
  void ClearSegments();
  void StickSegmentsToSurface();

  void FlagSegmentDetected();
  int SegmentsCount() const;

  ETag TagToDetect() const { return tagToDetect; }
  const std::shared_ptr<Engine::Material>& DetectionMaterial() const { return detectionMaterial; }
  float DetectionRayLenght() const { return 100; }

private:
  void OnStart() override;

  Engine::Ref<LineSegment> segmentToClone;
  Engine::Ref<Engine::LineRenderer> lineRenderer;
  float spacing = 0.3f;
  ETag tagToDetect = ETag::Player;
  std::shared_ptr<Engine::Material> detectionMaterial;
  Engine::WiredEvent<> onCompletedPattern;

  int segmentsDetected = 0;

  ENGINE_TYPE(LinePattern);
};

} // namespace Kivo4
