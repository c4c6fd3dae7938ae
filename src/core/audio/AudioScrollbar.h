#pragma once

#include "core/audio/AudioItemReference.h"
#include "engine/scene/Component.h"

namespace Engine {
class AudioObject;
}

namespace Kivo4 {

/// A loop whose volume and pitch follow how fast the scroll bar on its object moves, and a sound at either end.
class AudioScrollbar : public Engine::Component {
private:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnValueChanged(float value);

  AudioItemReference loopToPlay;
  AudioItemReference minValueHit;
  AudioItemReference maxValueHit;
  float pitchMin = -12;
  float pitchMax = 12;
  /// Unused; the two below are the speeds, in hundredths of the bar for each change, that give the two pitches.
  float speedMin = 0;
  float speedMax = 100;
  float currentSpeedMin = 0;
  float currentSpeedMax = 100;

  float lastValue = 0;
  float volume = 0;
  float pitch = 0;
  Engine::Ref<Engine::AudioObject> audioLoop;
  std::string implementationNotes;

  ENGINE_TYPE(AudioScrollbar);
};

} // namespace Kivo4
