#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class AudioClip;
class AudioObject;

/// Plays clips through the main mixer, and falls silent when it is disabled.
class AudioSource final : public Component {
public:
  const std::shared_ptr<AudioClip>& Clip() const { return clip; }
  /// For the next `Play`.
  void SetClip(std::shared_ptr<AudioClip> value) { clip = std::move(value); }
  bool Loop() const { return loop; }
  void SetLoop(bool value);
  float Volume() const { return volume; }
  void SetVolume(float value);
  float Pitch() const { return pitch; }
  void SetPitch(float value);

  /// Starts its clip from the beginning. Nothing plays on an inactive object.
  void Play();
  /// Adds a clip over whatever is playing.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  /// These two include the one-shots.
  void Stop();
  bool IsPlaying() const;

  void OnFieldsChanged() override;

private:
  struct Voice {
    Ref<AudioObject> sound;
    float volumeScale = 1;
    bool oneShot = false;
  };

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void Start(const std::shared_ptr<AudioClip>& played, float volumeScale, bool oneShot);

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnEnable = false;
  float volume = 1;
  float pitch = 1;
  std::vector<Voice> voices;

  ENGINE_TYPE(AudioSource);
};

} // namespace Engine
