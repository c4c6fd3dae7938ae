/*
 * Plays one cue on each click of the button on the same object and starts another at creation,
 * which is stopped with a fade when the component is disabled; without a button neither is
 * started.
 */
#include "core/audio/AudioButtonBasic.h"

#include "engine/canvas/Button.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(AudioButtonBasic, type) {
  type.Base<Component>()
      .Field("buttonClickAudio", &AudioButtonBasic::buttonClickAudio)
      .Field("buttonIdleAudio", &AudioButtonBasic::buttonIdleAudio)
      .Field("implementationNotes", &AudioButtonBasic::implementationNotes);
}

void AudioButtonBasic::OnCreate() {
  if (const auto button = GetComponent<Button>()) {
    button->onClick += {this, [this] { buttonClickAudio.PlayClipIfValid(); }};
    buttonIdleAudio.PlayClipIfValid();
  }
}

void AudioButtonBasic::OnDisable() {
  buttonIdleAudio.StopClipIfValid(0.5f);
}

} // namespace Kivo4
