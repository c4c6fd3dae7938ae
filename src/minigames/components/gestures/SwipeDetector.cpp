/*
 * Classifies a touch by the straight line from where it landed to where it lifted; the path
 * between doesn't matter. OnUpdate stores the start and whether it hit the object's own collider,
 * and at the end hands the unit direction to Report. A touch lost without an Ended phase is
 * discarded.
 */
#include "minigames/components/gestures/SwipeDetector.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(SwipeDetector, type) {
  type.Base<TouchComponent>()
      .Field("onSwipeLeft", &SwipeDetector::onSwipeLeft)
      .Field("onSwipeRight", &SwipeDetector::onSwipeRight)
      .Field("onSwipeUp", &SwipeDetector::onSwipeUp)
      .Field("onSwipeDown", &SwipeDetector::onSwipeDown)
      .Field("onSwipeUpLeft", &SwipeDetector::onSwipeUpLeft)
      .Field("onSwipeUpRight", &SwipeDetector::onSwipeUpRight)
      .Field("onSwipeDownLeft", &SwipeDetector::onSwipeDownLeft)
      .Field("onSwipeDownRight", &SwipeDetector::onSwipeDownRight);
}

void SwipeDetector::OnUpdate() {
  if (!componentRunning)
    return;
  if (LiftedUnseen())
    validTarget = false;

  const Touch* touch = CurrentTouch();
  if (touch && touch->phase == TouchPhase::Began) {
    validTarget = IsOwn(Cast(*touch));
    firstPressPos = touch->position;
  } else if (touch && touch->phase == TouchPhase::Ended && validTarget) {
    Report(Normalized(touch->position - firstPressPos));
  }
}

void SwipeDetector::Report(Vec2 direction) const {
  const bool right = direction.x > 0, up = direction.y > 0;
  const Vec2 size = glm::abs(direction);
  // On a unit vector, 0.5 marks 30 degrees from an axis, so diagonals cover the middle 30 degrees
  // of each quadrant. A swipe of (3, 4) becomes (0.6, 0.8) and is diagonal; (1, 4) becomes about
  // (0.24, 0.97) and is up. A zero vector raises nothing.
  if (size.x > 0.5f && size.y > 0.5f)
    (up ? (right ? onSwipeUpRight : onSwipeUpLeft) : (right ? onSwipeDownRight : onSwipeDownLeft))();
  else if (size.x < 0.5f && size.y > 0)
    (up ? onSwipeUp : onSwipeDown)();
  else if (size.y < 0.5f && size.x > 0)
    (right ? onSwipeRight : onSwipeLeft)();
}

} // namespace Kivo4
