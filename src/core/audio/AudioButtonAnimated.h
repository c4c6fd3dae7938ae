/*
 * Declares pointer handlers that lead to Perform, with a clip for each action and the state that
 * filters repeated events.
 */
#pragma once

#include "core/audio/AudioItemReference.h"
#include "engine/canvas/Pointer.h"
#include "engine/scene/Component.h"

namespace Kivo4 {

/// A sound for each thing that the pointer does to the button on its object.
class AudioButtonAnimated : public Engine::Component, public Engine::IPressHandler {
public:
  enum class ButtonAction { Idle, Highlighted, In, Hover, Out };

private:
  void OnStart() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerDown(const Engine::Pointer&) override;
  void Perform(ButtonAction action);

  AudioItemReference buttonHoverAudio;
  AudioItemReference buttonInAudio;
  AudioItemReference buttonHighlightedAudio;
  AudioItemReference buttonIdleAudio;
  AudioItemReference buttonOutAudio;
  // Applies to the highlighted clip alone; no other clip is stopped by this component.
  float fadeOutTime = 0.5f;
  bool isHovering = false;
  // Read only when a press arrives; enter and exit go by `isHovering` instead.
  ButtonAction currentAction = ButtonAction::Idle;
  std::string implementationNotes;

  ENGINE_TYPE(AudioButtonAnimated);
};

} // namespace Kivo4
