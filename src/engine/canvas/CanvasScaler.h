#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Scales the canvas on its object with the screen. Without one, or while it is disabled, a unit is a pixel.
class CanvasScaler final : public Component {
public:
  Vec2 ReferenceResolution() const { return referenceResolution; }
  void SetReferenceResolution(Vec2 value);
  /// 0 follows the screen's width, 1 its height.
  float MatchWidthOrHeight() const { return matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float value);
  /// On at first: the match never scales so far that part of the reference resolution leaves the screen. That keeps a
  /// portrait design whole in a window of any shape.
  void SetKeepsReferenceVisible(bool value);

  float ScaleFor(Vec2 screenSize) const;

private:
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  bool keepsReferenceVisible = true;

  ENGINE_TYPE(CanvasScaler);
};

} // namespace Engine
