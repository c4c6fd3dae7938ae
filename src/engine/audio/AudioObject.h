#pragma once

#include "engine/audio/SoundDevice.h"
#include "engine/base/Object.h"

namespace Engine {

/// One sound while it plays. A `Ref` to it reads as none once it is over.
class AudioObject final : public Object {
public:
  /// Its cue, or for an `AudioSource` its clip.
  const std::string& Name() const { return name; }
  /// Empty for an `AudioSource`.
  const std::string& Category() const { return category; }

  float Volume() const { return volume; }
  /// Clamped to 0..1.
  void SetVolume(float value);
  /// A ratio of frequencies, which includes the cue's pitch shift.
  float Pitch() const { return pitch; }
  /// Kept within three octaves either way.
  void SetPitch(float value);
  void SetLoop(bool value) { loop = value; }

  /// False from `Stop` on, though it may still be fading out.
  bool IsPlaying() const { return !stopped; }
  void Stop(float fadeSeconds = 0);

private:
  friend class Audio;

  /// As new, to be played again.
  void Reset();
  void Advance(float seconds);
  void End(bool cut);

  std::string name;
  std::string category;
  SoundDevice* device = nullptr;
  SoundDevice::Channel channel = SoundDevice::NoChannel;
  float length = 0;
  float position = 0;
  float volume = 1;
  float pitch = 1;
  float fade = 1;
  /// For each second; negative while it fades out.
  float fadeRate = 0;
  bool loop = false;
  bool stopped = false;
};

} // namespace Engine
