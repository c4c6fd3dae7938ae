/*
 * Turns a component's fields and calls into playing sounds. Play and PlayOneShot both go through
 * Start, which asks Audio for a sound and files it in the voices with its own scale;
 * OnFieldsChanged pushes later changes from there to whatever still plays. A voice's Ref reads as
 * none once its sound is over, so it is tested before each use.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/Register.h"

namespace Engine {

ENGINE_REGISTER(AudioSource, type) {
  type.Base<Component>()
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Method("Play", &AudioSource::Play)
      .Method(
          "PlayOneShot", +[](AudioSource& source, std::shared_ptr<AudioClip> clip) { source.PlayOneShot(clip); })
      .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  OnFieldsChanged();
}

void AudioSource::SetVolume(float value) {
  volume = Clamp01(value);
  OnFieldsChanged();
}

void AudioSource::SetPitch(float value) {
  pitch = value;
  OnFieldsChanged();
}

void AudioSource::OnFieldsChanged() {
  for (const Voice& voice : voices) {
    if (!voice.sound)
      continue;
    // The scale is kept apart from the volume: a one-shot at 0.5 under a volume of 0.8 plays at
    // 0.4, and still follows when the volume changes.
    voice.sound->SetVolume(volume * voice.volumeScale);
    voice.sound->SetPitch(pitch);
    voice.sound->SetLoop(loop && !voice.oneShot);
  }
}

void AudioSource::OnEnable() {
  if (playOnEnable)
    Play();
}

void AudioSource::Play() {
  // Only the earlier run of the clip is cut; one-shots play on.
  for (const Voice& voice : voices)
    if (voice.sound && !voice.oneShot)
      voice.sound->Stop();
  Start(clip, 1, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  Start(oneShot, volumeScale, true);
}

void AudioSource::Start(const std::shared_ptr<AudioClip>& played, float volumeScale, bool oneShot) {
  // Without this, finished one-shots would pile up in the list.
  std::erase_if(voices, [](const Voice& voice) { return !voice.sound; });
  if (Enabled() && Owner().ActiveInHierarchy())
    voices.push_back({Audio::PlayClip(played, volume * volumeScale, pitch, loop && !oneShot), volumeScale, oneShot});
}

void AudioSource::Stop() {
  for (const Voice& voice : std::exchange(voices, {}))
    if (voice.sound)
      voice.sound->Stop();
}

bool AudioSource::IsPlaying() const {
  return std::ranges::any_of(voices, [](const Voice& voice) { return static_cast<bool>(voice.sound); });
}

} // namespace Engine
