#pragma once

#include "engine/scene/Component.h"
#include "foundation/tweens/ITweenAnimator.h"
#include "foundation/tweens/TweenEntry.h"

namespace Nimbrel::Tweening {

/// Plays one entry on its own object, in game time. Disabling it puts the start values back.
class TweenAnimator final : public Engine::Component, public ITweenAnimator {
public:
  bool IsAnimating() const override { return tween.Tween().IsAnimating(); }
  TweenEntry& Tween() { return tween; }
  void SetTween(TweenEntry value);

  void Play();
  /// The delay stays for later plays.
  void PlayWithDelay(float delay);
  void Stop();
  void Reset();

private:
  void OnEnable() override;
  void OnDisable() override;

  TweenEntry tween;
  bool autoPlay = true;

  ENGINE_TYPE(TweenAnimator);
};

} // namespace Nimbrel::Tweening
