/*
 * Follows one finger from press to release and tells the objects under it what happened. A press
 * records both the object that may be clicked and the drag handlers above the hit; movement past a
 * threshold hands the gesture to one of those, and the release ends in either a drag's end or a
 * click. Without a finger down, the pointer's movement only changes what is hovered. The focused
 * input field reads its keys before all this, and the wheel is handled last.
 */
#include "engine/canvas/PointerRouter.h"

#include "engine/base/Log.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/InputField.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"

namespace Engine {

namespace {

template <class Handler> bool IsListening(const Ref<Handler>& handler) {
  // The handler types are plain interfaces, so the enabled state has to be asked of the component
  // behind them.
  return handler && handler.template As<Component>()->IsActiveAndEnabled();
}

template <class Handler> std::vector<Ref<Handler>> HandlersOf(const Ref<GameObject>& object) {
  auto handlers = object ? object->GetComponents<Handler>() : std::vector<Ref<Handler>>();
  std::erase_if(handlers, [](const Ref<Handler>& handler) { return !IsListening(handler); });
  return handlers;
}

/// Those that were listening when it began all hear it, even if the first hides their object.
template <class... Args>
void Tell(const Ref<GameObject>& object, void (IPressHandler::*hook)(const Args&...), const Args&... args) {
  // The list is fixed before the first call, but a handler may destroy a later one, so each is
  // checked again.
  for (const Ref<IPressHandler>& handler : HandlersOf<IPressHandler>(object))
    if (handler)
      Guarded([&] { (handler.Get()->*hook)(args...); });
}

Ref<GameObject> HitAt(Vec2 point) {
  return App().Get<CanvasSystem>().HitTest(point);
}

std::vector<Ref<IDragHandler>> DragHandlersFrom(Ref<GameObject> object) {
  std::vector<Ref<IDragHandler>> handlers;
  // Walking up from the hit puts the nearest handlers first, the order in which Move and Scroll
  // offer them a gesture.
  for (; object; object = object->Parent())
    std::ranges::copy(HandlersOf<IDragHandler>(object), std::back_inserter(handlers));
  return handlers;
}

/// How far a finger may slip and still click, in pixels.
float DragThreshold() {
  // A 1920 by 1080 screen gives 19.44 pixels; one 200 pixels high would give 3.6 and gets the
  // minimum of 6.
  const Vec2 screen = Screen::Size();
  return std::max(6.f, std::min(screen.x, screen.y) * 0.018f);
}

} // namespace

Ref<GameObject> PointerRouter::PressTarget(Ref<GameObject> hit) {
  while (hit && HandlersOf<IPressHandler>(hit).empty())
    hit = hit->Parent();
  return hit;
}

void PointerRouter::BeginFrame() {
  const Input& input = App().Get<Input>();
  if (keyboardFocus)
    Guarded([this] { keyboardFocus->ReadKeyboard(); });

  const std::span<const Touch> touches = input.RawTouches();
  if (finger) {
    const auto touch = std::ranges::find(touches, *finger, &Touch::fingerId);
    if (touch != touches.end()) {
      // Moved before the release is looked at, so the last stretch of a swipe still counts.
      pointer.position = touch->position;
      Move();
    }
    // A finger that is gone from the list, or ended in another phase, releases without a click.
    if (touch == touches.end() || !touch->IsDown())
      Release(touch != touches.end() && touch->phase == TouchPhase::Ended);
  } else if (const auto touch = std::ranges::find(touches, TouchPhase::Began, &Touch::phase); touch != touches.end()) {
    Press(*touch);
  } else if (pointer.position != input.PointerPosition()) {
    pointer.position = input.PointerPosition();
    Hover(PressTarget(HitAt(pointer.position)));
  }

  if (input.RawWheel() != Vec2(0))
    Scroll(input.RawWheel());
}

void PointerRouter::Hover(const Ref<GameObject>& target) {
  // Moving between two children of one button resolves to the same target, and so sends no exit
  // and enter.
  if (target == hovered)
    return;
  Tell(std::exchange(hovered, target), &IPressHandler::OnPointerExit);
  Tell(hovered, &IPressHandler::OnPointerEnter);
}

void PointerRouter::Press(const Touch& touch) {
  finger = touch.fingerId;
  pointer = {touch.position, touch.position};
  const Ref<GameObject> hit = HitAt(pointer.position);
  pressed = PressTarget(hit);
  // Taken from the hit, not from the press target, so that a drag handler lying between the two is
  // found as well.
  draggable = DragHandlersFrom(hit);
  for (const Ref<IDragHandler>& handler : draggable)
    handler->OnGrab();
  // A press on nothing counts as elsewhere too. Only a press that goes to the field itself lets it
  // keep the keyboard.
  if (keyboardFocus && pressed != &keyboardFocus->Owner())
    Guarded([this] { keyboardFocus->Blur(); });
  Hover(pressed);
  Tell(pressed, &IPressHandler::OnPointerDown, pointer);
}

void PointerRouter::Move() {
  // Measured from the press, not from the last frame, so a slow drag gets past the threshold too.
  // If no handler wants the direction, the next frame asks again.
  const Vec2 travel = pointer.position - pointer.pressPosition;
  if (!dragged && glm::length(travel) > DragThreshold()) {
    const auto taker = std::ranges::find_if(draggable, [travel](const Ref<IDragHandler>& handler) {
      return IsListening(handler) && handler->WantsDrag(travel);
    });
    if (taker != draggable.end()) {
      dragged = *taker;
      draggable.clear();
      // If the drag belongs to another object, the pressed one is let go now and can no longer be
      // clicked, as when a swipe that starts on a button scrolls the list around it. If it is the
      // same object, its OnPointerUp waits for the release.
      if (pressed != &dragged.As<Component>()->Owner())
        Tell(std::exchange(pressed, {}), &IPressHandler::OnPointerUp);
      Guarded([this] { dragged->OnBeginDrag(pointer); });
    }
  }
  // Asked again, because OnBeginDrag may have disabled its own component.
  if (IsListening(dragged))
    Guarded([this] { dragged->OnDrag(pointer); });
}

void PointerRouter::Release(bool completed) {
  // All state of the press is emptied before any handler runs, so none of them meets a half-ended
  // press.
  finger.reset();
  draggable.clear();
  const Ref<GameObject> released = std::exchange(pressed, {});
  const Ref<IDragHandler> dropped = std::exchange(dragged, {});
  // Must come before the click is decided: hovered stays on the pressed object while the finger is
  // down, and only now tells whether the finger left it.
  Hover(PressTarget(HitAt(pointer.position)));
  Tell(released, &IPressHandler::OnPointerUp);
  if (dropped)
    Guarded([&dropped] { dropped->OnEndDrag(); });
  else if (completed && released == hovered)
    Tell(released, &IPressHandler::OnPointerClick, pointer);
}

void PointerRouter::Scroll(Vec2 notches) const {
  // Offered from the nearest handler outwards until one returns true.
  for (const Ref<IDragHandler>& handler : DragHandlersFrom(HitAt(pointer.position)))
    if (handler->OnWheel(notches))
      return;
}

ENGINE_REGISTER(PointerRouter, type) {
  type.Base<System>().Declare(UpdateOrder{11});
}

} // namespace Engine
