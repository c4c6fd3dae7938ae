/*
 * Ties a widget to its object's rectangle, and tells that rectangle to lay out or draw again when
 * the widget changes, appears or goes.
 */
#include "engine/canvas/Widget.h"

#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"

namespace Engine {

Rect CanvasState::BoundsOf(const RectTransform& rect) const {
  const Mat4 matrix = toCanvas * rect.GetTransform().LocalToWorld();
  const Vec2 centre = matrix * Vec4(rect.PlacedRect().Center(), 0, 1);
  const Vec2 half = rect.PlacedRect().Size() / 2.f;
  // The matrix columns are the rectangle's turned and scaled axes. A 100 by 40 rectangle turned by
  // 90 degrees has a half of (50, 20) and a reach of (20, 50).
  const Vec2 reach = glm::abs(Vec2(matrix[0])) * half.x + glm::abs(Vec2(matrix[1])) * half.y;
  return Rect::Between(centre - reach, centre + reach);
}

void Widget::OnFieldsChanged() {
  if (!rect)
    return;
  if (IsLayout())
    rect->InvalidateLayout();
  rect->InvalidateDrawing();
}

void Widget::OnAttached() {
  rect = Owner().GetOrAddComponent<RectTransform>();
  rect->widgets.emplace_back(this);
}

void Widget::OnEnable() {
  rect->InvalidateLayout();
  rect->InvalidateDrawing();
}

void Widget::OnDisable() {
  if (rect && Owner().ActiveInHierarchy()) {
    rect->InvalidateLayout();
    rect->InvalidateDrawing();
  }
}

ENGINE_REGISTER(Widget, type) {
  type.Base<Component>();
}

} // namespace Engine
