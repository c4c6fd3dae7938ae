#pragma once

#include "minigames/components/TouchComponent.h"

namespace Kivo4 {

/// Notices a finger rubbing its object. A touch is followed only while it is over some collider, so the scene needs a
/// backdrop that has one.
class Rubber : public TouchComponent {
public:
  void TouchStarted();
  void TouchEnded();
  /// The events of these two alternate over the component's whole life, not afresh with each touch.
  void Rubbing();
  void RubbingPaused();

private:
  enum class Reported { Nothing, Rubbing, Paused };

  void OnUpdate() override;

  Engine::WiredEvent<Engine::Ref<Rubber>> onTouchStarted, onTouchEnded, onRubbing, onRubbingPaused;
  /// Seconds that the finger may rest.
  float stationaryThreshold = 0;

  bool interacting = false;
  float stationaryTimer = 0;
  Reported reported = Reported::Nothing;

  ENGINE_TYPE(Rubber);
};

} // namespace Kivo4
