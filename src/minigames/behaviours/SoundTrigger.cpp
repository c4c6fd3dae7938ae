/*
 * Picks clips from a list, plays them on one audio source and fades its volume. The play methods
 * meet in PlayClip, which starts AwaitEnd to wait for the end and, when looping, go on to the next
 * clip. Fades are routines of their own that write the source's volume beside the playback.
 */
#include "minigames/behaviours/SoundTrigger.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(SoundTrigger, type) {
  type.Base<Component>()
      .Field("_clips", &SoundTrigger::clips)
      .Field("_fadeDuration", &SoundTrigger::fadeDuration)
      .Field("_unlimited", &SoundTrigger::unlimited)
      .Field("_unlimitedType", &SoundTrigger::unlimitedType)
      .Field("_loop", &SoundTrigger::loop)
      .Method("Play", Overload<>(&SoundTrigger::Play))
      .Method("Play", Overload<float>(&SoundTrigger::Play))
      .Method("FadeIn", Overload<>(&SoundTrigger::FadeIn))
      .Method("FadeIn", Overload<float>(&SoundTrigger::FadeIn))
      .Method("PlayRandom", &SoundTrigger::PlayRandom)
      .Method("PlayNext", &SoundTrigger::PlayNext)
      .Method("Stop", &SoundTrigger::Stop)
      .Method("FadeOut", &SoundTrigger::FadeOut)
      .Method("FadeOutAndStop", &SoundTrigger::FadeOutAndStop)
      .Method("FadeInAndPlay", &SoundTrigger::FadeInAndPlay)
      .Method("FadeNextIn", &SoundTrigger::FadeNextIn)
      .Method("FadeRandomIn", &SoundTrigger::FadeRandomIn);
}

Ref<AudioSource> SoundTrigger::Source() const {
  return GetComponent<AudioSource>();
}

void SoundTrigger::Play(float index) {
  // The fraction is cut off, so 1.9 plays clip 1.
  PlayClip(At(clips, static_cast<int>(index)));
}

void SoundTrigger::PlayRandom() {
  PlayClip(Random::Pick(clips));
}

void SoundTrigger::PlayNext() {
  // The position comes from the source's clip, not from a counter. With no clip, or one from
  // outside the list, it starts at 0, and after the last of three clips (2 + 1) % 3 leads back to
  // 0.
  const auto current = Source()->Clip() ? std::ranges::find(clips, Source()->Clip()) : clips.end();
  if (const auto& next = At(clips, current == clips.end() ? 0 : (current - clips.begin() + 1) % std::ssize(clips)))
    PlayClip(next);
}

void SoundTrigger::PlayClip(const std::shared_ptr<AudioClip>& clip) {
  if (playing.IsRunning() && !unlimited)
    return;
  const auto source = Source();
  // Needed for overlapping plays too, since PlayNext finds its place by this clip.
  source->SetClip(clip);
  if (unlimitedType == UnlimitedType::Restart)
    source->Play();
  else
    source->PlayOneShot(clip, source->Volume());
  // Only one routine may wait at a time, or each of several overlapping plays would start a next
  // clip when looping.
  playing.Stop();
  playing = StartRoutine(AwaitEnd());
}

Routine SoundTrigger::AwaitEnd() {
  do
    co_await NextFrame();
  while (Source()->IsPlaying());
  // Cleared before PlayNext, which would otherwise find this routine still running and do nothing.
  playing = {};
  if (loop)
    PlayNext();
}

void SoundTrigger::Stop() {
  // The waiting routine ends first, so that a loop does not take the silence for the end of a
  // clip.
  playing.Stop();
  Source()->Stop();
}

Routine SoundTrigger::Fade(float from, float to, bool thenStop) {
  for (float t = 0; t <= 1;) {
    // With no fade time t goes straight to 2, so the volume is written once and the loop ends
    // without a division by zero.
    t = fadeDuration > 0 ? t + Time::Delta() / fadeDuration : 2;
    Source()->SetVolume(Lerp(from, to, t));
    co_await NextFrame();
  }
  if (thenStop)
    Stop();
}

void SoundTrigger::FadeIn() {
  // Fades start from a fixed volume, whatever the source has at the moment.
  StartRoutine(Fade(0, 1));
}

void SoundTrigger::FadeOut() {
  StartRoutine(Fade(1, 0));
}

void SoundTrigger::FadeOutAndStop() {
  StartRoutine(Fade(1, 0, true));
}

void SoundTrigger::FadeIn(float index) {
  // Play comes first, but the fade starts whether or not it took the new clip.
  Play(index);
  FadeIn();
}

void SoundTrigger::FadeNextIn() {
  PlayNext();
  FadeIn();
}

void SoundTrigger::FadeRandomIn() {
  PlayRandom();
  FadeIn();
}

} // namespace Kivo4
