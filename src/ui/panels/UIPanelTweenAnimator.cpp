/*
 * Registers the animator and runs its turns: starting a tween renews the completion source, and
 * the tween's end completes the task that the caller holds.
 */
#include "ui/panels/UIPanelTweenAnimator.h"

#include "engine/reflect/Register.h"

using namespace Engine;
using namespace Nimbrel::Tweening;

namespace Nimbrel::UIPanels {

ENGINE_REGISTER(UIPanelTweenAnimator, type) {
  type.Base<Component>()
      .Implements<IPanelAnimationHandler, ITweenAnimator>()
      .Field("onOpen", &UIPanelTweenAnimator::onOpen)
      .Field("onClose", &UIPanelTweenAnimator::onClose)
      .Field("onIdle", &UIPanelTweenAnimator::onIdle);
}

bool UIPanelTweenAnimator::IsAnimating() const {
  return onOpen.Tween().IsAnimating() || onClose.Tween().IsAnimating() || onIdle.Tween().IsAnimating();
}

Task<> UIPanelTweenAnimator::Turn(const TweenEntry& entry, void (UIPanelTweenAnimator::*onComplete)()) {
  // The new source and the handler must be in place before Play, or a tween that ended at once
  // would not complete the task returned here.
  tweenCompletionSource = {};
  entry.Tween().OnComplete.AddOnce({this, onComplete});
  entry.Tween().Play(GetTransform(), TimeBase::Real);
  return tweenCompletionSource.GetTask();
}

void UIPanelTweenAnimator::OnOpenTweenComplete() {
  // Idle starts before the turn is completed, so code that awaited the opening finds it already
  // started.
  onIdle.Tween().Play(GetTransform(), TimeBase::Real);
  OnTweenComplete();
}

void UIPanelTweenAnimator::OnTweenComplete() {
  tweenCompletionSource.SetResult();
}

} // namespace Nimbrel::UIPanels
