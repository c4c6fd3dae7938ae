/*
 * Passes each cue in preload to Audio::Preload when the component is created; unknown names are
 * skipped without a warning.
 */
#include "engine/audio/AudioController.h"

#include "engine/audio/Audio.h"
#include "engine/reflect/Register.h"

namespace Engine {

ENGINE_REGISTER(AudioController, type) {
  type.Base<Component>().Field("preload", &AudioController::preload);
}

void AudioController::OnCreate() {
  for (const std::string& cue : preload)
    Audio::Preload(cue);
}

} // namespace Engine
