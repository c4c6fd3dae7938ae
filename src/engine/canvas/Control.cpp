/*
 * Gives controls their press animation, their dimming and the arithmetic of parts that move along
 * a track. A press starts the `Dip` routine, which moves `dip` frame by frame and asks for a
 * redraw; `Affect` then turns `dip` into a scale. The release only clears `pressed`, which the
 * routine polls before it comes back up.
 */
#include "engine/canvas/Control.h"

#include "engine/base/Log.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/scene/Transform.h"

namespace Engine {

void Control::SetInteractable(bool value) {
  if (std::exchange(interactable, value) != value)
    GetRect().InvalidateDrawing();
}

bool Control::IsUsable() const {
  if (!interactable || !IsActiveAndEnabled())
    return false;
  // The walk starts at the control's own object, so a group beside it counts too. Disabled groups
  // are passed over.
  for (const GameObject* object = &Owner(); object; object = object->Parent().Get())
    if (const auto group = object->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->Interactable())
      return false;
  return true;
}

void Control::OnPointerDown(const Pointer&) {
  if (pressedScale == 1 || !IsUsable())
    return;
  pressed = true;
  // Two routines would both move `dip`. The new one goes on from the present value, so a quick
  // second tap does not jump.
  dipping.Stop();
  dipping = StartRoutine(Dip());
}

void Control::OnDisable() {
  Widget::OnDisable();
  dipping.Stop();
  pressed = false;
  // The stopped routine can no longer bring it back up, and the control would still be shrunk when
  // enabled again.
  dip = 0;
}

Routine Control::Dip() {
  constexpr float SecondsDown = 0.05f;
  constexpr float SecondsUp = 0.12f;
  // It goes all the way down even for the shortest tap.
  while (dip < 1) {
    dip = std::min(1.f, dip + Time::RealDelta() / SecondsDown);
    GetRect().InvalidateDrawing();
    co_await NextFrame();
  }
  while (pressed)
    co_await NextFrame();
  while (dip > 0) {
    dip = std::max(0.f, dip - Time::RealDelta() / SecondsUp);
    GetRect().InvalidateDrawing();
    co_await NextFrame();
  }
}

void Control::Affect(CanvasState& state) {
  if (!interactable)
    state.tint = state.tint * disabledTint;
  if (dip > 0) {
    const Vec3 centre = GetTransform().TransformPoint(Vec3(GetRect().PlacedRect().Center(), 0));
    const Vec3 scale(Lerp(1.f, pressedScale, dip));
    // Multiplied on the right, the scaling acts before `toCanvas`, about a centre that stays in
    // place. Half dipped with a pressed scale of 0.97, it is 0.985.
    state.toCanvas = glm::translate(glm::scale(glm::translate(state.toCanvas, centre), scale), -centre);
  }
}

void Control::AnnounceClick() {
  Guarded([this] { App().Get<CanvasSystem>().OnControlClicked(*this); });
}

std::optional<float> Control::AlongTrack(const RectTransform& part, const Pointer& pointer, bool vertical) {
  const Ref<RectTransform> track = part.Owner().Parent()->GetComponentInParent<RectTransform>();
  const std::optional<Vec2> point = track->ScreenToLocal(pointer.position);
  const Rect& span = track->PlacedRect();
  const int axis = vertical ? 1 : 0;
  if (!point || span.Size()[axis] <= 0)
    return {};
  // Not clamped: on a track from -50 to 150, a point at 100 gives 0.75 and one at 170 gives 1.1.
  return (*point - span.Min())[axis] / span.Size()[axis];
}

void Control::PlaceOnTrack(RectTransform& part, float from, float to, bool vertical) {
  Vec2 min = part.AnchorMin();
  Vec2 max = part.AnchorMax();
  min[vertical ? 1 : 0] = from;
  max[vertical ? 1 : 0] = to;
  if (min != part.AnchorMin() || max != part.AnchorMax())
    part.SetAnchors(min, max);
}

ENGINE_REGISTER(Control, type) {
  type.Base<Widget>()
      .Field("interactable", &Control::interactable)
      .Field("pressedScale", &Control::pressedScale)
      .Field("disabledTint", &Control::disabledTint)
      .Method("SetInteractable", &Control::SetInteractable);
}

} // namespace Engine
