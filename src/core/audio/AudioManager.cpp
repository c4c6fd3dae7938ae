/*
 * Plays clips through two sources wired in content. Each effect runs on its own copy of sfxSource,
 * so effects can overlap, while both scores share musicSource, so a new score replaces the last.
 * Callers pass either a clip or an AudioType that is mapped to a wired clip, and both routes end
 * in the two-argument PlaySFX.
 */
#include "core/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(AudioManager, type) {
  type.Base<Component>()
      .Field("musicSource", &AudioManager::musicSource)
      .Field("sfxSource", &AudioManager::sfxSource)
      .Field("mainScore", &AudioManager::mainScore)
      .Field("minigameScore", &AudioManager::minigameScore)
      .Field("startGameSFX", &AudioManager::startGameSFX)
      .Field("bounceSFX", &AudioManager::bounceSFX)
      .Field("winSFX", &AudioManager::winSFX)
      .Field("loseSFX", &AudioManager::loseSFX)
      .Field("siren", &AudioManager::siren)
      .Field("landOnAmbulance", &AudioManager::landOnAmbulance)
      .Field("implementationNotes", &AudioManager::implementationNotes)
      .Method("PlaySFX", Overload<AudioType>(&AudioManager::PlaySFX))
      .Method("PlaySFX", Overload<const Clip&>(&AudioManager::PlaySFX))
      .Method("PlaySFXOnLoop", &AudioManager::PlaySFXOnLoop)
      .Method("PlayMainScore", &AudioManager::PlayMainScore)
      .Method("PlayMinigameScore", &AudioManager::PlayMinigameScore);
}

void AudioManager::PlaySFX(AudioType type) {
  switch (type) {
  case AudioType::StartGame: return PlaySFX(startGameSFX);
  case AudioType::Bounce:
  case AudioType::JumpDown: return PlaySFX(bounceSFX);
  case AudioType::LandOnAmbulance: return PlaySFX(landOnAmbulance);
  // The siren is the one type that loops; the others that have a clip play it once.
  case AudioType::AmbulanceSiren: return PlaySFXOnLoop(siren);
  case AudioType::WinGame: return PlaySFX(winSFX);
  case AudioType::LoseGame: return PlaySFX(loseSFX);
  // Accepted but silent, as no clip is wired for this type.
  case AudioType::MovingStretcher: return;
  }
}

void AudioManager::PlaySFX(const Clip& clip, bool loop) {
  const Ref<AudioSource> source = Instantiate(sfxSource, &Owner());
  // Clip and loop flag go on the copy, so sounds already started keep their own settings.
  source->SetClip(clip);
  source->SetLoop(loop);
  source->Play();
}

void AudioManager::PlayScore(const Clip& score) const {
  // The running score is stopped before the clip is swapped, even when the same score is asked for
  // again.
  musicSource->Stop();
  musicSource->SetClip(score);
  musicSource->Play();
}

} // namespace Kivo4
