/*
 * Rotates the object by the angle that a finger has travelled around its centre on screen. Steer
 * starts a turn when a touch lands on the object's own collider, then passes the finger's angle to
 * Turn and ReportDirection in each frame. WatchWindow runs after Steer, so it judges the rotation
 * just set, and it also runs when no finger steers.
 */
#include "minigames/components/gestures/SteeringWheel.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "minigames/round/MinigameController.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(SteeringWheel, type) {
  type.Base<TouchComponent>()
      .Field("onAngleWindowReached", &SteeringWheel::onAngleWindowReached)
      .Field("onRotatingClockwise", &SteeringWheel::onRotatingClockwise)
      .Field("onRotatingAntiClockwise", &SteeringWheel::onRotatingAntiClockwise)
      .Field("minAngleWindow", &SteeringWheel::minAngleWindow)
      .Field("maxAngleWindow", &SteeringWheel::maxAngleWindow)
      .Field("steeringWheelWindowEventTrigger", &SteeringWheel::steeringWheelWindowEventTrigger)
      .Field("shouldClampRotation", &SteeringWheel::shouldClampRotation)
      .Field("minAngleClamp", &SteeringWheel::minAngleClamp)
      .Field("maxAngleClamp", &SteeringWheel::maxAngleClamp)
      .Field("rotatingTimerThreshold", &SteeringWheel::rotatingTimerThreshold);
}

void SteeringWheel::OnUpdate() {
  if (!componentRunning)
    return;
  if (LiftedUnseen())
    rotating = false;
  if (InPlay() && InputIsFresh())
    Steer();
  WatchWindow();
}

void SteeringWheel::Steer() {
  const Touch* touch = CurrentTouch();
  if (!touch) {
    rotating = false;
    return;
  }
  const float angle = FingerAngle(*touch);
  // The cast is needed only on landing; afterwards the finger may leave the collider and go on
  // steering. The wheel doesn't jump to the finger, because the first turn is measured from
  // `startAngle` and is 0.
  if (touch->phase == TouchPhase::Began && IsOwn(Cast(*touch))) {
    rotating = true;
    originalRotation = GetTransform().Rotation();
    startAngle = previousFrameRotation = angle;
  }
  if (rotating) {
    Turn(angle);
    ReportDirection(angle);
  }
}

float SteeringWheel::FingerAngle(const Touch& touch) const {
  const Vec2 arm = touch.position - Vec2(Controller()->Camera()->WorldToScreenPoint(GetTransform().Position()));
  return glm::degrees(std::atan2(arm.y, arm.x));
}

void SteeringWheel::Turn(float angle) {
  // Measured from the landing pose, not from the last frame, so rounding errors don't add up.
  // Landing at 30 and moving to 50 turns the original rotation by 20 degrees.
  Quat turn = AngleAxis(angle - startAngle, GetTransform().Forward());
  turn.y = 0;
  const Quat candidate = originalRotation * FromEuler({0, 0, ToEuler(glm::normalize(turn)).z});
  const float reached = ToEuler(candidate).z;
  // A candidate outside the limits is dropped, not cut to the limit: the wheel keeps its last
  // accepted rotation until the finger returns to the range.
  if (!shouldClampRotation || (reached >= minAngleClamp && reached <= maxAngleClamp))
    GetTransform().SetRotation(candidate);
}

void SteeringWheel::ReportDirection(float angle) {
  ++(angle > previousFrameRotation ? rotatingAntiClockwiseCount : rotatingClockwiseCount);
  previousFrameRotation = angle;
  rotatingTimer += Time::Delta();
  Log::Debug("{}", rotatingTimer);
  // The timer advances only while a finger steers. When it is due, the greater count decides, so
  // 40 clockwise frames against 30 report clockwise; a tie reports anticlockwise.
  if (rotatingTimer < rotatingTimerThreshold)
    return;
  (rotatingAntiClockwiseCount < rotatingClockwiseCount ? onRotatingClockwise : onRotatingAntiClockwise)();
  rotatingTimer = 0;
}

void SteeringWheel::WatchWindow() {
  using enum ESteeringWheelWindowEventTrigger;
  const float currentAngle = GetTransform().EulerAngles().z;
  // With a window of 80 to 100, reaching 80 raises the event and staying at 90 doesn't repeat it,
  // except with EachFrameWhileEntered. Leaving rearms the flag only for OncePerEntering, so
  // AtFirstEntering stays spent.
  if (currentAngle < minAngleWindow || currentAngle > maxAngleWindow) {
    if (steeringWheelWindowEventTrigger == OncePerEntering)
      angleEventTriggered = false;
  } else if (steeringWheelWindowEventTrigger == EachFrameWhileEntered || !std::exchange(angleEventTriggered, true)) {
    onAngleWindowReached();
  }
}

} // namespace Kivo4
