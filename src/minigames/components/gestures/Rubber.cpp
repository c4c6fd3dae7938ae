/*
 * Turns one finger's touch into start, rub, pause and end events. OnUpdate first ends a touch
 * whose lifting went unseen, then casts the current touch and acts on its phase. Only a touch that
 * begins on the object's own collider sets `interacting`, and without it the later phases are
 * ignored.
 */
#include "minigames/components/gestures/Rubber.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(Rubber, type) {
  type.Base<TouchComponent>()
      .Field("onTouchStarted", &Rubber::onTouchStarted)
      .Field("onTouchEnded", &Rubber::onTouchEnded)
      .Field("onRubbing", &Rubber::onRubbing)
      .Field("onRubbingPaused", &Rubber::onRubbingPaused)
      .Field("stationaryThreshold", &Rubber::stationaryThreshold)
      .Method("TouchStarted", &Rubber::TouchStarted)
      .Method("TouchEnded", &Rubber::TouchEnded)
      .Method("Rubbing", &Rubber::Rubbing)
      .Method("RubbingPaused", &Rubber::RubbingPaused);
}

void Rubber::OnUpdate() {
  if (interacting && InPlay() && LiftedUnseen())
    TouchEnded();
  const Touch* touch = InPlay() ? CurrentTouch() : nullptr;
  const auto hit = touch ? Cast(*touch) : std::nullopt;
  // Without a hit the frame is skipped whole, so the stationary timer neither grows nor resets.
  if (!hit)
    return;
  if (touch->phase == TouchPhase::Began && IsOwn(hit))
    TouchStarted();
  if (!interacting)
    return;

  // After a move has cleared the timer, a threshold of 1 and frames of 0.25 seconds pause on the
  // fourth resting frame.
  if (touch->phase == TouchPhase::Stationary) {
    stationaryTimer += Time::Delta();
    if (stationaryTimer >= stationaryThreshold)
      RubbingPaused();
  } else if (touch->phase == TouchPhase::Moved) {
    stationaryTimer = 0;
    Rubbing();
  } else if (!touch->IsDown()) {
    TouchEnded();
  }
}

void Rubber::TouchStarted() {
  if (!componentRunning)
    return;
  interacting = true;
  onTouchStarted(this);
}

void Rubber::TouchEnded() {
  if (!componentRunning)
    return;
  interacting = false;
  onTouchEnded(this);
}

void Rubber::Rubbing() {
  // `componentRunning` is tested first, so a call while stopped leaves `reported` as it was.
  if (componentRunning && std::exchange(reported, Reported::Rubbing) != Reported::Rubbing)
    onRubbing(this);
}

void Rubber::RubbingPaused() {
  if (componentRunning && std::exchange(reported, Reported::Paused) != Reported::Paused)
    onRubbingPaused(this);
}

} // namespace Kivo4
