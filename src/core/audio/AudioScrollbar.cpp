/*
 * Runs a loop while enabled and shapes it by the movement of the scroll bar. OnValueChanged only
 * stores a volume and pitch, and OnUpdate passes them to the loop, so several changes between two
 * updates reach it as one.
 */
#include "core/audio/AudioScrollbar.h"

#include "engine/audio/Audio.h"
#include "engine/canvas/Scrollbar.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(AudioScrollbar, type) {
  type.Base<Component>()
      .Field("loopToPlay", &AudioScrollbar::loopToPlay)
      .Field("minValueHit", &AudioScrollbar::minValueHit)
      .Field("maxValueHit", &AudioScrollbar::maxValueHit)
      .Field("pitchMin", &AudioScrollbar::pitchMin)
      .Field("pitchMax", &AudioScrollbar::pitchMax)
      .Field("speedMin", &AudioScrollbar::speedMin)
      .Field("speedMax", &AudioScrollbar::speedMax)
      .Field("currentSpeedMin", &AudioScrollbar::currentSpeedMin)
      .Field("currentSpeedMax", &AudioScrollbar::currentSpeedMax)
      .Field("implementationNotes", &AudioScrollbar::implementationNotes);
}

void AudioScrollbar::OnEnable() {
  audioLoop = loopToPlay.IsValid() ? Audio::Play(loopToPlay.AudioClip) : nullptr;
  // Applies the stored levels at once, so that the loop does not sound at its own defaults until
  // the next update.
  OnUpdate();
  if (const auto scrollbar = GetComponent<Scrollbar>())
    scrollbar->onValueChanged += {this, &AudioScrollbar::OnValueChanged};
}

void AudioScrollbar::OnUpdate() {
  if (audioLoop) {
    audioLoop->SetPitch(pitch);
    audioLoop->SetVolume(volume);
  }
}

void AudioScrollbar::OnDisable() {
  // Undoes the subscription made in OnEnable, which adds it anew each time.
  if (const auto scrollbar = GetComponent<Scrollbar>())
    scrollbar->onValueChanged -= {this, &AudioScrollbar::OnValueChanged};
  if (audioLoop) {
    audioLoop->SetVolume(0);
    audioLoop->SetPitch(0);
    Audio::Stop(loopToPlay.AudioClip, 1);
  }
}

void AudioScrollbar::OnValueChanged(float value) {
  // The exchange stores the new value while handing back the old one. With the default ranges, a
  // move from 0.25 to 0.5 gives 25, which maps to 0.25: volume 25 and pitch -6.
  const float difference = std::abs((value - std::exchange(lastValue, value)) * 100);
  const float mappedValue = InverseLerp(currentSpeedMin, currentSpeedMax, difference);
  volume = 100 * mappedValue;
  pitch = Lerp(pitchMin, pitchMax, mappedValue);
  if (value <= 0)
    minValueHit.PlayClipIfValid();
  if (value >= 1)
    maxValueHit.PlayClipIfValid();
}

} // namespace Kivo4
