#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class AudioObject;

/// Lets wired calls play cues: its own, or one that the call names. A one-off sound rings on when its object goes; a
/// loop ends with it.
class SoundCue final : public Component {
public:
  void Play() { Play(cue); }
  /// While a loop of its own is playing, asking for it again does nothing.
  void Play(const std::string& name);
  /// Ends its loop.
  void Stop();

private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

  std::string cue;
  bool playOnEnable = false;
  Ref<AudioObject> loop;

  ENGINE_TYPE(SoundCue);
};

} // namespace Engine
