/*
 * Turns calls by name into audio events. The registration ties each method to a text name, and the
 * method fires one event with this component as the sender. Nothing is stored or filtered, so a
 * repeated call fires again, and what is heard is left to whoever receives the event.
 */
#include "core/audio/AudioBeanAnimations.h"

#include "engine/reflect/Register.h"
#include "events/AudioEvents.h"
#include "events/EventManager.h"

using namespace Engine;
using Nimbrel::Events::EventManager;

namespace Kivo4 {

// The names are plain text, separate from the C++ methods: when a method is renamed, its text can
// stay as it is for the data that uses it.
ENGINE_REGISTER(AudioBeanAnimations, type) {
  type.Base<Component>()
      .Field("implementationNotes", &AudioBeanAnimations::implementationNotes)
      .Method("PlayWalkSound", &AudioBeanAnimations::PlayWalkSound)
      .Method("PlayIdleSound", &AudioBeanAnimations::PlayIdleSound)
      .Method("PlayWalkHappySound", &AudioBeanAnimations::PlayWalkHappySound)
      .Method("PlayVictorySound", &AudioBeanAnimations::PlayVictorySound)
      .Method("PlayVictoryJailSound", &AudioBeanAnimations::PlayVictoryJailSound)
      .Method("PlayVictoryLoopPoseSound", &AudioBeanAnimations::PlayVictoryLoopPoseSound)
      .Method("PlayFidgetWaveSound", &AudioBeanAnimations::PlayFidgetWaveSound)
      .Method("PlayFidgetLookAroundSound", &AudioBeanAnimations::PlayFidgetLookAroundSound);
}

void AudioBeanAnimations::PlayWalkSound() const {
  EventManager::Fire(this, Events::Au_Bean_Walk{});
}

void AudioBeanAnimations::PlayIdleSound() const {
  EventManager::Fire(this, Events::Au_Bean_Idle{});
}

// The event has the words the other way round, HappyWalk, so a search by the method's name misses
// it.
void AudioBeanAnimations::PlayWalkHappySound() const {
  EventManager::Fire(this, Events::Au_Bean_HappyWalk{});
}

void AudioBeanAnimations::PlayVictorySound() const {
  EventManager::Fire(this, Events::Au_Bean_Victory{});
}

void AudioBeanAnimations::PlayVictoryJailSound() const {
  EventManager::Fire(this, Events::Au_Bean_Victory_Jail{});
}

// Here too the order differs: LoopPose in the method, PoseLoop in the event.
void AudioBeanAnimations::PlayVictoryLoopPoseSound() const {
  EventManager::Fire(this, Events::Au_Bean_Victory_PoseLoop{});
}

void AudioBeanAnimations::PlayFidgetWaveSound() const {
  EventManager::Fire(this, Events::Au_Bean_Fidget_Wave{});
}

void AudioBeanAnimations::PlayFidgetLookAroundSound() const {
  EventManager::Fire(this, Events::Au_Bean_Fidget_LookAround{});
}

} // namespace Kivo4
