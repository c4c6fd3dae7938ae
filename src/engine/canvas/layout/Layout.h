#pragma once

#include "engine/canvas/Widget.h"

namespace Engine {

/// Places its object's active children in their order, except those that ignore layout.
class Layout : public Widget {
protected:
  std::vector<RectTransform*> Members() const;
  Rect Inner() const { return padding.Inside(GetRect().PlacedRect()); }

  Insets padding;
  /// Where the children gather when they leave room.
  Anchor align;

private:
  bool IsLayout() const override { return true; }

  ENGINE_TYPE(Layout);
};

} // namespace Engine
