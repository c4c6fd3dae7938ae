/*
 * Plays cues by name and keeps hold of at most one loop, so that Stop and disabling can end it.
 */
#include "engine/audio/SoundCue.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBank.h"
#include "engine/reflect/Register.h"

namespace Engine {

ENGINE_REGISTER(SoundCue, type) {
  type.Base<Component>()
      .Field("cue", &SoundCue::cue)
      .Field("playOnEnable", &SoundCue::playOnEnable)
      .Method("Play", Overload<>(&SoundCue::Play))
      .Method("Play", Overload<const std::string&>(&SoundCue::Play))
      .Method("Stop", &SoundCue::Stop);
}

void SoundCue::OnEnable() {
  if (playOnEnable)
    Play();
}

void SoundCue::Play(const std::string& name) {
  const AudioItem* item = Audio::FindItem(name);
  // An unknown name or a one-off goes straight to Audio and is not remembered, so Stop does not
  // reach it.
  if (!item || !item->loop) {
    Audio::Play(name);
  } else if (Enabled() && Owner().ActiveInHierarchy() && !(loop && loop->Name() == name)) {
    Stop();
    loop = Audio::Play(name);
  }
}

void SoundCue::Stop() {
  // The loop is forgotten before its fade is over, so the same cue can start anew meanwhile.
  if (const Ref<AudioObject> stopped = std::exchange(loop, {}))
    stopped->Stop(0.15f);
}

} // namespace Engine
