#pragma once

#include "core/audio/AudioItemReference.h"
#include "engine/scene/Component.h"

namespace Kivo4 {

/// A click sound for the button on its object, and an idle sound from its creation until it is disabled.
class AudioButtonBasic : public Engine::Component {
private:
  void OnCreate() override;
  void OnDisable() override;

  AudioItemReference buttonClickAudio;
  AudioItemReference buttonIdleAudio;
  std::string implementationNotes;

  ENGINE_TYPE(AudioButtonBasic);
};

} // namespace Kivo4
