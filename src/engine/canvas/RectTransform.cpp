/*
 * Turns anchors, margins, sizes and layout slots into rectangles and drives their objects' local
 * positions. Resolve works out the pivot's place and the extent; Place stores the result, writes
 * the transform and goes on to the children when the rectangle has changed. Measuring and
 * arranging wait in the queue of CanvasSystem, so getters such as LocalRect call Settle first.
 * Moves made by others come in through OnTransformChanged and become an anchored position.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/scene/Transform.h"

namespace Engine {

void Insets::ReadJson(const JsonReader& reader) {
  // Two numbers serve both corners: [10, 4] gives left 10, bottom 4, right 10 and top 4.
  const Vec4 sides =
      reader.IsList() && reader.Size() == 2 ? Vec4(reader.As<Vec2>(), reader.As<Vec2>()) : reader.As<Vec4>();
  *this = {sides.x, sides.y, sides.z, sides.w};
}

void Anchor::ReadJson(const JsonReader& reader) {
  static const std::map<std::string_view, Anchor> named{
      {"top-left", {{0, 1}, {0, 1}}},
      {"top", {{0.5f, 1}, {0.5f, 1}}},
      {"top-right", {{1, 1}, {1, 1}}},
      {"left", {{0, 0.5f}, {0, 0.5f}}},
      {"center", {}},
      {"right", {{1, 0.5f}, {1, 0.5f}}},
      {"bottom-left", {{0, 0}, {0, 0}}},
      {"bottom", {{0.5f, 0}, {0.5f, 0}}},
      {"bottom-right", {{1, 0}, {1, 0}}},
      {"top-fill", {{0, 1}, {1, 1}}},
      {"middle-fill", {{0, 0.5f}, {1, 0.5f}}},
      {"bottom-fill", {{0, 0}, {1, 0}}},
      {"left-fill", {{0, 0}, {0, 1}}},
      {"center-fill", {{0.5f, 0}, {0.5f, 1}}},
      {"right-fill", {{1, 0}, {1, 1}}},
      {"fill", {{0, 0}, {1, 1}}},
      {"screen", {{0, 0}, {1, 1}, true}},
  };
  const auto found = named.find(reader.Text());
  if (found == named.end())
    reader.Fail(fmt::format("\"{}\" is none of {}", reader.Text(), fmt::join(std::views::keys(named), ", ")));
  *this = found->second;
}

RectTransform* RectTransform::Of(const GameObject& object) {
  for (const auto& component : object.ComponentsView())
    if (auto* rect = dynamic_cast<RectTransform*>(component.get()))
      return rect;
  return nullptr;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin = min;
  anchorMax = max;
  Place();
  // An axis whose anchors now meet may have to measure itself, which Place alone does not do.
  MarkLayoutStale();
}

void RectTransform::SetPivot(Vec2 value) {
  pivot = value;
  Place();
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
  position = value;
  Place();
}

void RectTransform::SetMargin(Insets value) {
  margin = value;
  Place();
}

void RectTransform::SetSize(Vec2 value) {
  // Zero would mean that it has no size of its own.
  value = glm::max(value, Vec2(1e-4f));
  if (std::exchange(size, value) != value)
    OnFieldsChanged();
}

void RectTransform::SetSlot(const std::optional<Rect>& value) {
  // UpdateLayout hands out empty slots on each pass without a layout, so an equal value must queue
  // nothing.
  if (slot == value)
    return;
  slot = value;
  if (!slot)
    MarkLayoutStale();
  Place();
}

Rect RectTransform::LocalRect() const {
  Settle();
  return placed;
}

Vec3 RectTransform::WorldPosition() const {
  Settle();
  return GetTransform().Position();
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  Settle();
  const auto corner = [this](float x, float y) { return GetTransform().TransformPoint({x, y, 0}); };
  const Vec2 min = placed.Min();
  const Vec2 max = placed.Max();
  return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Rect RectTransform::ScreenRect() const {
  const Ref<Canvas> root = RootCanvas();
  Vec2 min(std::numeric_limits<float>::max());
  Vec2 max = -min;
  for (const Vec3& corner : WorldCorners()) {
    const Vec2 point = root ? root->WorldToScreen(corner) : Vec2(corner);
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::Between(min, max);
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint) const {
  Settle();
  const Ref<Canvas> root = RootCanvas();
  return PlacedPointUnder(root ? root->ScreenToRay(screenPoint) : Ray{Vec3(screenPoint, 0)});
}

// Solves for the point where the ray meets the plane. With the ray's direction as the third
// column, the solution is x and y in local space and the negated distance along the ray, which is
// dropped. The determinant nears zero when an axis is scaled away or the ray runs along the plane.
// Callers settle the layout first.
std::optional<Vec2> RectTransform::PlacedPointUnder(const Ray& ray) const {
  const Mat4& toWorld = GetTransform().LocalToWorld();
  const glm::mat3 axes(Vec3(toWorld[0]), Vec3(toWorld[1]), ray.direction);
  if (std::abs(glm::determinant(axes)) < 1e-12f)
    return {};
  return Vec2(glm::inverse(axes) * (ray.origin - Vec3(toWorld[3])));
}

Ref<Canvas> RectTransform::RootCanvas() const {
  // Goes on after a hit, so that the outermost canvas wins. OnParentChanged drops the cached
  // result; a search that finds none is repeated at the next call.
  if (!canvas)
    for (const GameObject* object = &Owner(); object; object = object->Parent().Get())
      if (const Ref<Canvas> found = object->GetComponent<Canvas>())
        canvas = found;
  return canvas;
}

float RectTransform::PreferredWidth() const {
  const Widget* sizer = HasOwnSize(0) ? nullptr : Sizer();
  return sizer ? sizer->PreferredWidth() : size.x;
}

float RectTransform::PreferredHeight(float width) const {
  const Widget* sizer = HasOwnSize(1) ? nullptr : Sizer();
  return sizer ? sizer->PreferredHeight(width) : size.y;
}

// The first enabled layout wins at once; failing that, the last enabled graphic.
const Widget* RectTransform::Sizer() const {
  const Widget* graphic = nullptr;
  for (const Ref<Widget>& widget : widgets) {
    if (!widget || !widget->Enabled())
      continue;
    if (widget->IsLayout())
      return widget.Get();
    if (widget->AsGraphic())
      graphic = widget.Get();
  }
  return graphic;
}

void RectTransform::InvalidateLayout() {
  MarkLayoutStale();
  // Climbs while the direct parent has a layout, whose arrangement and size may depend on this
  // one.
  if (const Ref<GameObject> parent = Owner().Parent(); parent && !ignoreLayout)
    if (RectTransform* outer = Of(*parent); outer && outer->HasLayout())
      outer->InvalidateLayout();
}

void RectTransform::InvalidateDrawing() const {
  if (!Owner().ActiveInHierarchy())
    return;
  if (const Ref<Canvas> root = RootCanvas())
    root->itemsStale = true;
}

void RectTransform::OnFieldsChanged() {
  // Without a named anchor the preset stretches on both axes, where a size has no effect, so a
  // size brings in the centred anchor.
  if (!anchor && size != Vec2(0))
    anchor = Anchor();
  if (ignoreLayout)
    slot.reset();
  Place();
  InvalidateLayout();
}

void RectTransform::OnAttached() {
  ObserveTransform();
  // Deep, because rectangles below may have been placed against one further up, even if this one
  // comes out unchanged.
  Place(true);
}

void RectTransform::OnEnable() {
  if (layoutStale)
    QueueLayout();
  InvalidateDrawing();
}

void RectTransform::OnDisable() {
  // InvalidateDrawing does nothing for an inactive object, so the cached canvas is told directly.
  if (canvas)
    canvas->itemsStale = true;
}

void RectTransform::OnParentChanged() {
  if (canvas)
    canvas->itemsStale = true;
  canvas = nullptr;
  if (Owner().Parent() != placedBelow)
    slot.reset();
  // Has to precede Place, which overwrites the local position: one that came with the new parent
  // is first turned into an anchored position.
  AdoptTransform();
  Place();
  MarkLayoutStale();
  InvalidateDrawing();
}

void RectTransform::OnChildrenChanged() {
  if (HasLayout())
    InvalidateLayout();
  InvalidateDrawing();
}

void RectTransform::OnTransformChanged() {
  AdoptTransform();
  InvalidateDrawing();
}

// Takes over a local position that Place did not set. If the anchors put the pivot at (50, 0) and
// the object was moved to (70, 0), the anchored position becomes (20, 0). In a slot only the
// record is updated.
void RectTransform::AdoptTransform() {
  const Vec2 local = GetTransform().LocalPosition();
  if (!placedBelow || local == placedAt)
    return;
  placedAt = local;
  if (!slot)
    position = local - Resolve().first;
}

bool RectTransform::SizesItself(int axis) const {
  return !slot && !HasOwnSize(axis) && AnchorMin()[axis] == AnchorMax()[axis];
}

bool RectTransform::HasLayout() const {
  const Widget* sizer = Sizer();
  return sizer && sizer->IsLayout();
}

RectTransform* RectTransform::ParentRect() const {
  for (const GameObject* object = Owner().Parent().Get(); object; object = object->Parent().Get())
    if (RectTransform* rect = Of(*object))
      return rect;
  return nullptr;
}

std::pair<Vec2, Vec2> RectTransform::Resolve() const {
  if (slot)
    return {slot->Min() + slot->Size() * Pivot(), slot->Size()};

  Vec2 extent(HasOwnSize(0) ? size.x : naturalSize.x, HasOwnSize(1) ? size.y : naturalSize.y);
  const RectTransform* parent = ParentRect();
  if (!parent)
    return {Vec2(0), extent};

  Rect outer = parent->placed;
  if (const Ref<Canvas> root = Preset().coversScreen ? RootCanvas() : nullptr) {
    // The parent's middle is that of the safe area, which need not be the screen's.
    const Vec2 offCentre = glm::abs(Screen::SafeArea().Center() - Screen::Size() / 2.f) / root->ScaleFactor();
    // Widened evenly about the parent's middle to reach the farther screen edge. At scale 1, with
    // a screen from 0 to 1000 and a parent filling a safe area from 100 to 1000, the middle is 550
    // and the half 500 + 50, so it spans 0 to 1100.
    const Vec2 half = root->GetRect().placed.Size() / 2.f + offCentre;
    outer = Rect::Between(outer.Center() - half, outer.Center() + half);
  }

  // Where anchors meet, the pivot chooses between the margins. With both at 0 of a parent from
  // -100 to 100 and margins of 10, min is -90 and max is -110; a pivot of 0 lands on -90, ten
  // inside the edge.
  const Vec2 min = outer.Min() + outer.Size() * AnchorMin() + margin.Min();
  const Vec2 max = outer.Min() + outer.Size() * AnchorMax() - margin.Max();
  for (const int axis : {0, 1})
    if (AnchorMin()[axis] != AnchorMax()[axis])
      extent[axis] = std::max(max[axis] - min[axis], 0.f);
  return {min + (max - min) * Pivot(), extent};
}

void RectTransform::Place(bool deep) {
  const auto [origin, extent] = Resolve();
  const Rect rect{-extent.x * Pivot().x, -extent.y * Pivot().y, extent.x, extent.y};
  const bool changed = std::exchange(placed, rect) != rect;

  // Until it is in a scene, its fields alone say where it is.
  placedBelow = nullptr;
  if (ParentRect()) {
    Transform& transform = GetTransform();
    // Noted before the transform is written, so that AdoptTransform recognises this move as its
    // own and leaves the anchored position alone.
    placedAt = slot ? origin : origin + position;
    if (Vec2(transform.LocalPosition()) != placedAt)
      transform.SetLocalPosition(Vec3(placedAt, transform.LocalPosition().z));
    if (Owner().GetScene())
      placedBelow = Owner().Parent();
  }

  if (changed) {
    for (const Ref<Widget>& widget : widgets)
      if (widget)
        widget->OnRectChanged();
    MarkLayoutStale();
    InvalidateDrawing();
  }
  // Children are placed against the rectangle relative to its pivot, so a mere move needs no pass
  // over them; their transforms follow.
  if (changed || deep)
    PlaceChildren(Owner(), deep);
}

void RectTransform::PlaceChildren(const GameObject& object, bool deep) {
  for (const auto& child : object.ChildrenView()) {
    if (RectTransform* rect = Of(*child))
      rect->Place(deep);
    else
      PlaceChildren(*child, deep);
  }
}

void RectTransform::MarkLayoutStale() {
  layoutStale = true;
  if (Owner().ActiveInHierarchy())
    QueueLayout();
}

void RectTransform::QueueLayout() {
  if (!std::exchange(layoutQueued, true))
    App().Get<CanvasSystem>().layoutQueue.emplace_back(this);
}

// Parents go first, because a child is resolved against their rectangles. MarkLayoutStale does not
// queue inactive objects, so that is made up for here. During a layout pass it returns at once,
// and callers get the last placement.
void RectTransform::Settle() const {
  CanvasSystem& system = App().Get<CanvasSystem>();
  if (system.layingOut)
    return;
  if (const RectTransform* parent = ParentRect())
    parent->Settle();
  if (layoutStale && Owner().GetScene())
    const_cast<RectTransform*>(this)->QueueLayout();
  system.UpdateLayout();
}

void RectTransform::UpdateLayout() {
  // Width goes before height, since the preferred height is asked for at the width just placed.
  if (SizesItself(0)) {
    naturalSize.x = PreferredWidth();
    Place();
  }
  if (SizesItself(1)) {
    naturalSize.y = PreferredHeight(placed.width);
    Place();
  }
  // Cleared after the Place calls above, which may mark it stale again, and before arranging, so
  // that changes this brings about are queued anew.
  layoutStale = layoutQueued = false;

  if (HasLayout()) {
    for (const Ref<Widget>& widget : widgets)
      if (widget && widget->Enabled())
        widget->Arrange();
  } else {
    for (const auto& child : Owner().ChildrenView())
      if (RectTransform* rect = Of(*child))
        rect->SetSlot({});
  }
}

ENGINE_REGISTER(RectTransform, type) {
  type.Base<Component>()
      .Field("anchor", &RectTransform::anchor)
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("position", &RectTransform::position)
      .Field("size", &RectTransform::size)
      .Field("margin", &RectTransform::margin)
      .Field("flex", &RectTransform::flex)
      .Field("ignoreLayout", &RectTransform::ignoreLayout);
}

} // namespace Engine
