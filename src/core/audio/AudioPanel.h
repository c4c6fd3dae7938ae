#pragma once

#include "core/audio/AudioItemReference.h"
#include "engine/scene/Component.h"

namespace Kivo4 {

/// Sounds for showing and hiding the panel on its object.
class AudioPanel : public Engine::Component {
private:
  void OnCreate() override;

  AudioItemReference panelShowAudio;
  AudioItemReference panelHideAudio;
  std::string implementationNotes;

  ENGINE_TYPE(AudioPanel);
};

} // namespace Kivo4
