#pragma once

#include "minigames/components/TouchComponent.h"

namespace Kivo4 {

ENGINE_DEFINE_ENUM(ESteeringWheelWindowEventTrigger, AtFirstEntering, OncePerEntering, EachFrameWhileEntered);

/// Turns its object about z as the finger circles it. Angles run anticlockwise from 0 to 360.
class SteeringWheel : public TouchComponent {
private:
  void OnUpdate() override;

  void Steer();
  float FingerAngle(const Engine::Touch& touch) const;
  void Turn(float angle);
  void ReportDirection(float angle);
  void WatchWindow();

  Engine::WiredEvent<> onAngleWindowReached, onRotatingClockwise, onRotatingAntiClockwise;
  float minAngleWindow = 0, maxAngleWindow = 0;
  ESteeringWheelWindowEventTrigger steeringWheelWindowEventTrigger = ESteeringWheelWindowEventTrigger::AtFirstEntering;
  bool shouldClampRotation = false;
  float minAngleClamp = 0, maxAngleClamp = 0;
  /// Seconds between two reports of the direction.
  float rotatingTimerThreshold = 0;

  bool rotating = false;
  /// The window's event has been raised and is not due again yet.
  bool angleEventTriggered = false;
  Engine::Quat originalRotation = Engine::NoRotation;
  float startAngle = 0, previousFrameRotation = 0;
  /// Frames of all touches so far.
  int rotatingClockwiseCount = 0, rotatingAntiClockwiseCount = 0;
  float rotatingTimer = 0;

  ENGINE_TYPE(SteeringWheel);
};

} // namespace Kivo4
