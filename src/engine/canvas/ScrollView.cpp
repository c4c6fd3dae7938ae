/*
 * Scrolls by shifting the content's anchored position. Drags, the wheel, Reveal, the scrollbar and
 * coasting all go through Offset and SetOffset, which count from the content's top-left, rightward
 * and downward. Each late update coasts unless a drag is on, then reports the position to the
 * scrollbar and to listeners. The scrollbar's own changes come back through FollowScrollbar.
 */
#include "engine/canvas/ScrollView.h"

#include "engine/base/Log.h"
#include "engine/canvas/Scrollbar.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

/// Each by how many e-folds it dies away in a second.
constexpr float Friction = 2.5f;
constexpr float FrictionPastEnd = 30;
constexpr float Spring = 14;

// In units per second. Decay alone would never quite bring the velocity to zero, and IsMoving
// compares it with zero.
constexpr float RestingSpeed = 30;
constexpr float UnitsPerNotch = 140;

/// How far the content follows a finger that pulls it past its end.
float Stretched(float pull, float viewSize) {
  // Starts at half the pull and levels off towards 40% of the view. For a view of 500 the limit is
  // 200, and a pull of 400 moves the content by 100.
  const float limit = std::max(viewSize, 1.f) * 0.4f;
  return pull * limit / (std::abs(pull) + 2 * limit);
}

} // namespace

Vec2 ScrollView::NormalizedPosition() const {
  // An offset of 30 in a range of 120 gives a y of 0.75. The floor of 1 keeps content that fits
  // from dividing by zero.
  const Vec2 part = glm::clamp(Offset() / glm::max(Range(), Vec2(1)), 0.f, 1.f);
  return {part.x, 1 - part.y};
}

void ScrollView::SetNormalizedPosition(Vec2 value) {
  velocity = Vec2(0);
  SetOffset(glm::clamp(Vec2(value.x, 1 - value.y), 0.f, 1.f) * Range());
}

void ScrollView::Reveal(const RectTransform& part) {
  const Rect bounds = BoundsOf(part);
  const Rect view = GetRect().LocalRect();
  // How far the part sticks out on each axis, or zero. One that ends 30 below the view gives a y
  // of -30, which adds 30 to the offset.
  const Vec2 outside = glm::max(bounds.Max() - view.Max(), Vec2(0)) + glm::min(bounds.Min() - view.Min(), Vec2(0));
  velocity = Vec2(0);
  SetOffset(glm::clamp(Offset() + Vec2(outside.x, -outside.y), Vec2(0), Range()));
}

void ScrollView::OnEnable() {
  RectMask::OnEnable();
  if (scrollbar)
    scrollbar->onValueChanged.AddOnce({this, &ScrollView::FollowScrollbar});
}

void ScrollView::OnDisable() {
  RectMask::OnDisable();
  dragging = false;
  velocity = Vec2(0);
}

void ScrollView::OnLateUpdate() {
  if (!content)
    return;
  if (!dragging)
    Coast(Time::RealDelta());
  Report();
}

bool ScrollView::WantsDrag(Vec2 direction) const {
  return content && Scrolls(std::abs(direction.x) > std::abs(direction.y) ? 0 : 1);
}

void ScrollView::OnBeginDrag(const Pointer& pointer) {
  dragging = true;
  dragStart = GetRect().ScreenToLocal(pointer.position).value_or(Vec2(0));
  offsetAtDragStart = Offset();
}

void ScrollView::OnDrag(const Pointer& pointer) {
  const std::optional<Vec2> point = GetRect().ScreenToLocal(pointer.position);
  if (!dragging || !point || !content)
    return;
  const Vec2 before = Offset();
  // Measured from the start of the drag, not from the last event, so the damping past the ends
  // does not build up. Content follows the pointer: moving it right lowers the offset, moving it
  // up raises it.
  const Vec2 wanted = offsetAtDragStart + (*point - dragStart) * Vec2(-1, 1);
  const Vec2 allowed = glm::clamp(wanted, Vec2(0), Range());
  const Vec2 view = GetRect().Size();
  SetOffset(allowed + Vec2(Stretched(wanted.x - allowed.x, view.x), Stretched(wanted.y - allowed.y, view.y)));
  // Blends in the latest speed, at a weight of 0.2 for a frame of 10 ms, so that one uneven frame
  // does not decide the fling.
  if (const float seconds = Time::RealDelta(); seconds > 0)
    velocity = Lerp(velocity, (Offset() - before) / seconds, seconds * 20);
}

bool ScrollView::OnWheel(Vec2 notches) {
  if (!content || Range() == Vec2(0))
    return false;
  // A plain wheel also moves a strip that scrolls only sideways.
  const Vec2 step = vertical ? Vec2(notches.x, -notches.y) : Vec2(notches.x - notches.y, 0);
  velocity = Vec2(0);
  SetOffset(glm::clamp(Offset() + step * UnitsPerNotch, Vec2(0), Range()));
  return true;
}

Rect ScrollView::BoundsOf(const RectTransform& part) const {
  // Not by way of the world, because a panel that pops open has no size there at first.
  Rect bounds = part.LocalRect();
  // Sums local positions up to this view, which yields its space but leaves out rotation and scale
  // in between.
  for (const GameObject* at = &part.Owner(); at && at != &Owner(); at = at->Parent().Get()) {
    bounds.x += at->GetTransform().LocalPosition().x;
    bounds.y += at->GetTransform().LocalPosition().y;
  }
  return bounds;
}

Vec2 ScrollView::Offset() const {
  const Rect bounds = BoundsOf(*content);
  // Read after BoundsOf, which has settled the content and the rectangles above it.
  const Rect& view = GetRect().PlacedRect();
  return {view.x - bounds.x, bounds.Max().y - view.Max().y};
}

Vec2 ScrollView::Range() const {
  return glm::max(content->Size() - GetRect().Size(), Vec2(0));
}

void ScrollView::SetOffset(Vec2 offset) const {
  const Vec2 shift = (offset - Offset()) * Vec2(horizontal ? -1 : 0, vertical ? 1 : 0);
  if (glm::length(shift) > 0.01f)
    content->SetAnchoredPosition(content->AnchoredPosition() + shift);
}

void ScrollView::Coast(float seconds) {
  Vec2 offset = Offset() + velocity * seconds;
  const Vec2 allowed = glm::clamp(offset, Vec2(0), Range());
  for (const int axis : {0, 1}) {
    // What lies past an end shrinks exponentially, by about three quarters in 0.1 seconds, and
    // snaps to the end below half a unit. Velocity dies faster out there, so a fling soon gives
    // way to the spring.
    const float excess = (offset[axis] - allowed[axis]) * std::exp(-Spring * seconds);
    offset[axis] = allowed[axis] + (std::abs(excess) < 0.5f ? 0 : excess);
    velocity[axis] *= std::exp(-(excess == 0 ? Friction : FrictionPastEnd) * seconds);
    if (std::abs(velocity[axis]) < RestingSpeed)
      velocity[axis] = 0;
  }
  SetOffset(offset);
}

void ScrollView::FollowScrollbar(float value) {
  // Without the flag, the scrollbar's answer to Report would set the position again and stop a
  // fling.
  if (reporting || !content || !IsActiveAndEnabled())
    return;
  Vec2 position = NormalizedPosition();
  position[scrollbar->IsVertical() ? 1 : 0] = value;
  SetNormalizedPosition(position);
}

void ScrollView::Report() {
  const Vec2 position = NormalizedPosition();
  if (scrollbar) {
    const int axis = scrollbar->IsVertical() ? 1 : 0;
    scrollbar->Owner().SetActive(Range()[axis] > 0);
    // A view of 200 onto content of 800 gives a handle of a quarter of the track.
    scrollbar->SetHandleSize(GetRect().Size()[axis] / std::max(content->Size()[axis], 1.f));
    reporting = true;
    Guarded([&] { scrollbar->SetValue(position[axis]); });
    reporting = false;
  }
  if (std::exchange(reported, position) != position)
    onValueChanged(position);
}

ENGINE_REGISTER(ScrollView, type) {
  type.Base<RectMask>()
      .Field("content", &ScrollView::content)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("vertical", &ScrollView::vertical)
      .Field("scrollbar", &ScrollView::scrollbar)
      .Field("onValueChanged", &ScrollView::onValueChanged)
      .Method("ScrollToTop", &ScrollView::ScrollToTop);
}

} // namespace Engine
