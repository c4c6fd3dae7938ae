#pragma once

#include "engine/canvas/Widget.h"

namespace Engine {

/// Places its object's active children in their order, except those that ignore layout.
class Layout : public Widget {
protected:
  std::vector<RectTransform*> Members() const;
  Rect Inner() const { return padding.Inside(GetRect().PlacedRect()); }

  /// Of things in a line, with the gaps between them.
  static float Extent(std::span<const float> sizes, float spacing);
  /// Gives the room that the others leave to the members that flex.
  static void ShareOut(std::span<RectTransform* const> members, int axis, float room, float spacing,
                       std::span<float> sizes);

  Insets padding;
  /// Where the children gather when they leave room.
  Anchor align;

private:
  bool IsLayout() const override { return true; }

  ENGINE_TYPE(Layout);
};

} // namespace Engine
