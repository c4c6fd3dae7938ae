#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Scales the canvas on its object with the screen. Without one, or while it is disabled, a unit is a pixel.
class CanvasScaler final : public Component {
public:
  Vec2 ReferenceResolution() const { return referenceResolution; }
  void SetReferenceResolution(Vec2 value) { referenceResolution = value; }
  /// 0 follows the screen's width, 1 its height.
  float MatchWidthOrHeight() const { return matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float value) { matchWidthOrHeight = value; }
  /// On at first, and then the match is not used: the whole reference resolution stays on screen, which keeps a
  /// portrait design usable in a window of any shape.
  void SetKeepsReferenceVisible(bool value) { keepsReferenceVisible = value; }

  float ScaleFor(Vec2 screenSize) const;

private:
  void OnEnable() override;

  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  bool keepsReferenceVisible = true;

  ENGINE_TYPE(CanvasScaler);
};

} // namespace Engine
