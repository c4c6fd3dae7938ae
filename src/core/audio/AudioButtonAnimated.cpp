/*
 * Plays sounds as the pointer enters, presses, clicks and leaves a button. Each handler turns its
 * event into an action for Perform, which records it and picks the clip. Two remembered values,
 * whether the pointer is inside and the last action, keep repeated events from sounding twice.
 */
#include "core/audio/AudioButtonAnimated.h"

#include "engine/canvas/Button.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(AudioButtonAnimated, type) {
  type.Base<Component>()
      .Field("buttonHoverAudio", &AudioButtonAnimated::buttonHoverAudio)
      .Field("buttonInAudio", &AudioButtonAnimated::buttonInAudio)
      .Field("buttonHighlightedAudio", &AudioButtonAnimated::buttonHighlightedAudio)
      .Field("buttonIdleAudio", &AudioButtonAnimated::buttonIdleAudio)
      .Field("buttonOutAudio", &AudioButtonAnimated::buttonOutAudio)
      .Field("fadeOutTime", &AudioButtonAnimated::fadeOutTime)
      .Field("implementationNotes", &AudioButtonAnimated::implementationNotes);
}

// Needs a Button on the same object, since the click handler is attached to it directly.
void AudioButtonAnimated::OnStart() {
  GetComponent<Button>()->onClick += {this, [this] { Perform(ButtonAction::In); }};
}

void AudioButtonAnimated::OnPointerEnter() {
  // `exchange` returns the old value, so a second enter with no exit between plays nothing.
  if (!std::exchange(isHovering, true))
    Perform(ButtonAction::Hover);
}

void AudioButtonAnimated::OnPointerExit() {
  if (!std::exchange(isHovering, false))
    return;
  // The press sound may still be playing when the pointer leaves, so it is faded out before the
  // exit sound starts.
  buttonHighlightedAudio.StopClipIfValid(fadeOutTime);
  Perform(ButtonAction::Out);
}

void AudioButtonAnimated::OnPointerDown(const Pointer&) {
  // A click sets In, so the next press sounds again; a press straight after another does not.
  if (currentAction != ButtonAction::Highlighted)
    Perform(ButtonAction::Highlighted);
}

void AudioButtonAnimated::Perform(ButtonAction action) {
  currentAction = action;
  switch (action) {
  case ButtonAction::Idle:
    buttonIdleAudio.PlayClipIfValid();
    return buttonHighlightedAudio.StopClipIfValid(fadeOutTime);
  case ButtonAction::Highlighted: return buttonHighlightedAudio.PlayClipIfValid();
  case ButtonAction::In: return buttonInAudio.PlayClipIfValid();
  case ButtonAction::Hover: return buttonHoverAudio.PlayClipIfValid();
  case ButtonAction::Out: return buttonOutAudio.PlayClipIfValid();
  }
}

} // namespace Kivo4
