#pragma once

#include "core/audio/AudioItemReference.h"
#include "engine/scene/Component.h"

namespace Kivo4 {

/// A sound for the first appearance of the image on its object.
class AudioImageBasic : public Engine::Component {
private:
  void OnCreate() override;

  AudioItemReference imageUpAudio;
  std::string implementationNotes;

  ENGINE_TYPE(AudioImageBasic);
};

} // namespace Kivo4
