/*
 * Plays one entry to show its object and another to hide it, and can switch the object off once
 * hiding completes. The async forms hand out a task from a completion source, subscribe a
 * finishing handler to the entry's completion, and then play. That order matters, because an entry
 * without an animation completes inside the call to play.
 */
#include "foundation/tweens/ShowHideTweenAnimator.h"

#include "engine/reflect/Register.h"

namespace Nimbrel::Tweening {

using namespace Engine;

ENGINE_REGISTER(ShowHideTweenAnimator, type) {
  type.Base<Component>()
      .Field("onShow", &ShowHideTweenAnimator::onShow)
      .Field("onHide", &ShowHideTweenAnimator::onHide)
      .Field("autoPlayOnShow", &ShowHideTweenAnimator::autoPlayOnShow)
      .Field("disableGameobjectAfterOnHideTween", &ShowHideTweenAnimator::disableGameobjectAfterOnHideTween)
      .Method("Show", &ShowHideTweenAnimator::Show)
      .Method("Hide", &ShowHideTweenAnimator::Hide);
}

void ShowHideTweenAnimator::OnEnable() {
  if (autoPlayOnShow && !activating)
    Show();
}

void ShowHideTweenAnimator::Show() {
  // Activating the object can run OnEnable, which would play the entry a second time without this
  // flag.
  activating = true;
  Owner().SetActive(true);
  activating = false;
  onShow.Tween().Play(GetTransform(), TimeBase::Real);
}

Task<> ShowHideTweenAnimator::ShowAsync() {
  const Task<> task = shown.GetTask();
  onShow.Tween().OnComplete.AddOnce({this, &ShowHideTweenAnimator::FinishShowing});
  Show();
  return task;
}

void ShowHideTweenAnimator::FinishShowing() {
  onShow.Tween().OnComplete -= {this, &ShowHideTweenAnimator::FinishShowing};
  // The source is replaced before its task completes, so a waiter that shows again gets a fresh
  // task.
  std::exchange(shown, {}).SetResult();
}

void ShowHideTweenAnimator::Hide() {
  if (!Owner().ActiveInHierarchy())
    return;
  // Removing before adding keeps a single subscription over repeated calls.
  onHide.Tween().OnComplete -= {this, &ShowHideTweenAnimator::OnHideComplete};
  onHide.Tween().OnComplete += {this, &ShowHideTweenAnimator::OnHideComplete};
  onHide.Tween().Play(GetTransform(), TimeBase::Real);
}

Task<> ShowHideTweenAnimator::HideAsync() {
  if (!Owner().ActiveInHierarchy())
    return CompletedTask();
  const Task<> task = hidden.GetTask();
  onHide.Tween().OnComplete.AddOnce({this, &ShowHideTweenAnimator::FinishHiding});
  onHide.Tween().Play(GetTransform(), TimeBase::Real);
  return task;
}

void ShowHideTweenAnimator::FinishHiding() {
  onHide.Tween().OnComplete -= {this, &ShowHideTweenAnimator::FinishHiding};
  std::exchange(hidden, {}).SetResult();
  OnHideComplete();
}

void ShowHideTweenAnimator::OnHideComplete() {
  // When reached from FinishHiding, the waiters were released first and may have destroyed the
  // component.
  if (disableGameobjectAfterOnHideTween && IsAlive())
    Owner().SetActive(false);
}

} // namespace Nimbrel::Tweening
