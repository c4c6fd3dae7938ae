#pragma once

#include "engine/canvas/RectTransform.h"

namespace Engine {

/// Keeps rectangles that lie directly below a screen canvas within the safe area, and, in a wide window, within a
/// column in its middle. On an object that has a rectangle it fits that one too.
class SafeAreaFitter final : public Component {
public:
  void Add(const Ref<RectTransform>& rect);
  /// Happens by itself when the screen changes.
  void Refresh();

private:
  void OnEnable() override;
  void OnUpdate() override;
  /// In parts of the screen.
  Rect Area() const;

  /// The column's greatest width for its height; 0 for no limit.
  float maxAspect = 0.75f;
  std::vector<Ref<RectTransform>> rects;
  Rect applied;

  ENGINE_TYPE(SafeAreaFitter);
};

} // namespace Engine
