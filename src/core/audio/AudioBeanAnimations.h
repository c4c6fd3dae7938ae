#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

/// Lets a bean's animation clips ask the audio service for their sounds.
class AudioBeanAnimations : public Engine::Component {
public:
  void PlayWalkSound() const;
  void PlayIdleSound() const;
  void PlayWalkHappySound() const;
  void PlayVictorySound() const;
  void PlayVictoryJailSound() const;
  void PlayVictoryLoopPoseSound() const;
  void PlayFidgetWaveSound() const;
  void PlayFidgetLookAroundSound() const;

private:
  std::string implementationNotes;

  ENGINE_TYPE(AudioBeanAnimations);
};

} // namespace Kivo4
