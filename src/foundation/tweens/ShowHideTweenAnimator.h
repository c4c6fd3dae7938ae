#pragma once

#include "engine/scene/Component.h"
#include "foundation/tweens/TweenEntry.h"

namespace Nimbrel::Tweening {

/// Shows and hides its object with an animation each, in real time.
class ShowHideTweenAnimator final : public Engine::Component {
public:
  void Show();
  Engine::Task<> ShowAsync();
  /// Does nothing on an inactive object.
  void Hide();
  Engine::Task<> HideAsync();

private:
  void OnEnable() override;
  void OnHideComplete();
  void FinishShowing();
  void FinishHiding();

  TweenEntry onShow;
  TweenEntry onHide;
  bool autoPlayOnShow = true;
  bool disableGameobjectAfterOnHideTween = true;
  bool activating = false;
  /// Shared by all who wait for the next completion.
  Engine::CompletionSource<> shown;
  Engine::CompletionSource<> hidden;

  ENGINE_TYPE(ShowHideTweenAnimator);
};

} // namespace Nimbrel::Tweening
