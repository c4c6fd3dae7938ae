/*
 * Drives a single entry from the component's enabling and disabling. Playing stops the previous
 * run first, since the entry's data would otherwise leave it running beside the new one.
 */
#include "foundation/tweens/TweenAnimator.h"

#include "engine/reflect/Register.h"

namespace Nimbrel::Tweening {

ENGINE_REGISTER(TweenAnimator, type) {
  type.Base<Engine::Component>()
      .Implements<ITweenAnimator>()
      .Field("tween", &TweenAnimator::tween)
      .Field("autoPlay", &TweenAnimator::autoPlay)
      .Method("Play", &TweenAnimator::Play)
      .Method("PlayWithDelay", &TweenAnimator::PlayWithDelay)
      .Method("Stop", &TweenAnimator::Stop)
      .Method("Reset", &TweenAnimator::Reset);
}

void TweenAnimator::SetTween(TweenEntry value) {
  tween = std::move(value);
  // Drops the working copy, so that the next use clones the new value.
  tween.ResetCurrentTween();
}

void TweenAnimator::Play() {
  Stop();
  tween.Tween().Play(GetTransform());
}

void TweenAnimator::PlayWithDelay(float delay) {
  tween.Tween().SetDelayOverride(delay);
  Play();
}

void TweenAnimator::Stop() {
  tween.Tween().Stop();
}

void TweenAnimator::Reset() {
  tween.Tween().Reset(GetTransform());
}

void TweenAnimator::OnEnable() {
  if (autoPlay)
    Play();
}

void TweenAnimator::OnDisable() {
  // Stopping comes first, or the running tween could overwrite the restored values.
  Stop();
  Reset();
}

} // namespace Nimbrel::Tweening
