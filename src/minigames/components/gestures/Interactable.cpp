/*
 * Turns the finger into a drag, a tap or a hover on this object and raises events when an
 * interaction begins, repeats or ends. Each update in play passes the current touch to the handler
 * for `interactionType`, ends the interaction once the finger is gone, and then confines the
 * position. The handlers share `interacting`, which `Interact` sets and `EndInteraction` clears.
 */
#include "minigames/components/gestures/Interactable.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "minigames/round/MinigameController.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(Interactable, type) {
  type.Base<TouchComponent>()
      .Field("onInteraction", &Interactable::onInteraction)
      .Field("onInteractionEnd", &Interactable::onInteractionEnd)
      .Field("interactionType", &Interactable::interactionType)
      .Field("lockPosX", &Interactable::lockPosX)
      .Field("lockPosY", &Interactable::lockPosY)
      .Field("lockPosZ", &Interactable::lockPosZ)
      .Field("continuousInteraction", &Interactable::continuousInteraction)
      .Field("sensitivity", &Interactable::sensitivity)
      .Field("interactableStationaryTimer", &Interactable::interactableStationaryTimer)
      .Field("clampDragBounds", &Interactable::clampDragBounds)
      .Field("dragBoundsType", &Interactable::dragBoundsType)
      .Field("minXDragBound", &Interactable::minXDragBound)
      .Field("maxXDragBound", &Interactable::maxXDragBound)
      .Field("minYDragBound", &Interactable::minYDragBound)
      .Field("maxYDragBound", &Interactable::maxYDragBound)
      .Field("minZDragBound", &Interactable::minZDragBound)
      .Field("maxZDragBound", &Interactable::maxZDragBound)
      .Field("leftPadding", &Interactable::leftPadding)
      .Field("rightPadding", &Interactable::rightPadding)
      .Field("topPadding", &Interactable::topPadding)
      .Field("bottomPadding", &Interactable::bottomPadding)
      .Field("checkCollisions", &Interactable::checkCollisions)
      .Field("dragSpeed", &Interactable::dragSpeed)
      .Method("Interact", &Interactable::Interact)
      .Method("EndInteraction", &Interactable::EndInteraction);
}

// Also callable from wiring, hence its own check. Repeated calls raise the event each time.
void Interactable::Interact() {
  if (!componentRunning)
    return;
  interacting = true;
  onInteraction(this);
}

void Interactable::EndInteraction() {
  if (!componentRunning)
    return;
  interacting = false;
  onInteractionEnd(this);
}

void Interactable::OnStart() {
  // Kept as the value for locked axes and as the depth for the screen bounds.
  initialPosition = GetTransform().Position();
}

void Interactable::OnUpdate() {
  if (!InPlay())
    return;
  if (const Touch* touch = CurrentTouch()) {
    if (interactionType == EInteractionType::Drag)
      Drag(*touch);
    else if (interactionType == EInteractionType::Tap)
      Tap(*touch);
    else
      Hover(*touch);
  } else if (interacting && InputIsFresh()) {
    // `CurrentTouch` is also null while the snapshot stands still, so freshness is checked to
    // carry a gesture through a pause.
    EndInteraction();
  }
  // Runs without a touch too, so it also corrects movement that did not come from the finger.
  Confine();
}

// A resting touch still counts while its `deltaTime` is within the timer. A moving one never does,
// so a finger sliding onto the object cannot start a drag.
bool Interactable::StartsGesture(const Touch& touch) const {
  return touch.phase == TouchPhase::Began ||
         (touch.phase == TouchPhase::Stationary && touch.deltaTime <= interactableStationaryTimer);
}

Vec3 Interactable::DragPoint(const Touch& touch) const {
  return sensitivity * Controller()->Camera()->ScreenToWorldPoint(Vec3(touch.position, dist));
}

void Interactable::Drag(const Touch& touch) {
  if (!interacting && StartsGesture(touch))
    if (const auto hit = Cast(touch); IsOwn(hit)) {
      const Vec3 position = GetTransform().Position();
      // Must be set before `DragPoint`, which uses it as the depth.
      dist = position.z - Controller()->Camera()->GetTransform().Position().z;
      // Taken with the sensitivity already applied, so the object does not jump when grabbed. With
      // a sensitivity of 2, an object at x = 3 and a finger at 1, the offset is 3 - 2 = 1; a
      // finger at 1.5 then puts the object at 3 + 1 = 4.
      offset = position - DragPoint(touch);
      lastInteractionPoint = hit->point;
      Interact();
    }
  if (!interacting || touch.phase == TouchPhase::Began)
    return;
  // A lifted finger ends the drag before the object is moved again.
  if (!touch.IsDown())
    return EndInteraction();

  const Vec3 target = DragPoint(touch) + offset;
  if (checkCollisions) {
    const auto body = GetComponent<Rigidbody>();
    // Leaves the movement to physics, so the object can be stopped by others. The speed falls as
    // the gap closes: with a `dragSpeed` of 10, a gap of 0.5 gives 5. Needs a `Rigidbody` on the
    // object.
    body->SetVelocity(dragSpeed * (target - body->Position()));
  } else {
    GetTransform().SetPosition(target);
  }
  if (continuousInteraction)
    Interact();
}

void Interactable::Tap(const Touch& touch) {
  if (!continuousInteraction && !StartsGesture(touch))
    return;
  if (const auto hit = Cast(touch); IsOwn(hit)) {
    lastInteractionPoint = hit->point;
    Interact();
  }
}

// Needs no fresh press: sliding onto the object starts the interaction and sliding off ends it.
void Interactable::Hover(const Touch& touch) {
  if (const auto hit = Cast(touch); IsOwn(hit)) {
    lastInteractionPoint = hit->point;
    if (!interacting || continuousInteraction)
      Interact();
  } else if (interacting) {
    EndInteraction();
  }
}

void Interactable::Confine() {
  const Vec3 position = GetTransform().Position();
  // A locked axis takes its starting value: with only x locked, (4, 5, 0) from a start of (1, 2,
  // 0) becomes (1, 5, 0).
  Vec3 allowed = glm::mix(position, initialPosition, glm::bvec3(lockPosX, lockPosY, lockPosZ));
  if (clampDragBounds) {
    const auto [lower, upper] = DragBounds();
    // The lower bound is applied last and wins if the two are swapped: with a lower of 3 and an
    // upper of 1, x = 2 becomes 3.
    allowed = glm::max(glm::min(allowed, upper), lower);
  }
  if (allowed != position)
    GetTransform().SetPosition(allowed);
}

std::pair<Vec3, Vec3> Interactable::DragBounds() const {
  if (dragBoundsType == EDragBoundsType::AreaClamp)
    return {{minXDragBound, minYDragBound, minZDragBound}, {maxXDragBound, maxYDragBound, maxZDragBound}};
  // Paddings are fractions of the view, so a `rightPadding` of 0.1 puts the bound at 0.9 of its
  // width. Both corners share the starting z, which holds the object at that depth.
  const auto corner = [this, camera = Controller()->Camera()](float x, float y) {
    return Vec3(Vec2(camera->ViewportToWorldPoint({x, y, camera->nearClipPlane})), initialPosition.z);
  };
  return {corner(leftPadding, bottomPadding), corner(1 - rightPadding, 1 - topPadding)};
}

} // namespace Kivo4
