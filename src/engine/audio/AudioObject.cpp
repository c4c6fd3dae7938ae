/*
 * Carries one sound from start to finish: Stop ends it or sets a downward fade, Advance moves fade
 * and position on, and both finish through End.
 */
#include "engine/audio/AudioObject.h"

#include "engine/base/Math.h"

#include <cmath>

namespace Engine {

void AudioObject::SetVolume(float value) {
  volume = std::isnan(value) ? 0 : Clamp01(value);
}

void AudioObject::SetPitch(float value) {
  pitch = std::isnan(value) ? 1 : std::clamp(value, 0.125f, 8.0f);
}

void AudioObject::Stop(float fadeSeconds) {
  stopped = true;
  // The lower rate wins, so a second Stop can hasten a fade but not slow it. A fade of 0.5 over
  // 0.25 seconds gives -2.
  if (fadeSeconds > 0 && fade > 0)
    fadeRate = std::min(fadeRate, -fade / fadeSeconds);
  else
    End(true);
}

void AudioObject::Reset() {
  category.clear();
  device = nullptr;
  channel = SoundDevice::NoChannel;
  length = position = 0;
  volume = pitch = fade = 1;
  fadeRate = 0;
  loop = stopped = false;
}

void AudioObject::Advance(float seconds) {
  fade = Clamp01(fade + fadeRate * seconds);
  position += seconds * pitch;
  if (stopped && fade == 0)
    End(true);
  else if (loop)
    position = Repeat(position, length);
  else if (position >= length)
    End(false);
}

void AudioObject::End(bool cut) {
  // The exchange forgets the channel, so a second End cannot release it again.
  if (device)
    device->Release(std::exchange(channel, SoundDevice::NoChannel), cut);
  stopped = true;
  MarkDestroyed();
}

} // namespace Engine
