/*
 * Switches a button between its idle, click and deselect tweens. Group lists are shared by all
 * animators: `OnStart` adds this one, `Select` walks the list to deselect the rest, and
 * `OnDestroy` removes it. The `selected` flag keeps `Deselect` from playing anything on a button
 * that was not selected.
 */
#include "foundation/tweens/ButtonTweenAnimator.h"

#include "engine/base/Strings.h"
#include "engine/canvas/Button.h"
#include "engine/reflect/Register.h"

namespace Nimbrel::Tweening {

using namespace Engine;

ENGINE_REGISTER(ButtonTweenAnimator, type) {
  type.Base<Component>()
      .Implements<ITweenAnimator>()
      .Field("onClick", &ButtonTweenAnimator::onClick)
      .Field("onDeselect", &ButtonTweenAnimator::onDeselect)
      .Field("idle", &ButtonTweenAnimator::idle)
      .Field("continueIdleAfterClicked", &ButtonTweenAnimator::continueIdleAfterClicked)
      .Field("buttonGroup", &ButtonTweenAnimator::buttonGroup)
      .Field("shouldClearTransition", &ButtonTweenAnimator::shouldClearTransition)
      .Method("Select", &ButtonTweenAnimator::Select)
      .Method("Deselect", &ButtonTweenAnimator::Deselect);
}

void ButtonTweenAnimator::OnStart() {
  button = GetComponent<Button>();
  if (shouldClearTransition)
    button->ClearTransition();
  Play(idle);
  onClick.Tween().OnComplete += {this, &ButtonTweenAnimator::OnClickComplete};
  // A button with a blank group name joins no list, so selecting it affects no other.
  if (!IsBlank(buttonGroup))
    (*buttonGroups)[buttonGroup].emplace_back(this);
}

void ButtonTweenAnimator::OnDestroy() {
  // Looks under the present name, so `buttonGroup` must not change after `OnStart`.
  if (const auto group = buttonGroups->find(buttonGroup); group != buttonGroups->end())
    std::erase(group->second, this);
}

void ButtonTweenAnimator::OnPointerClick(const Pointer& /*pointer*/) {
  // Only clicks depend on the button being interactable; a direct call of `Select` does not.
  if (button && button->Interactable())
    Select();
}

void ButtonTweenAnimator::Select() {
  selected = true;
  // The other tweens are stopped first so that they do not run on the same transform as the click
  // tween.
  idle.Tween().Stop();
  onDeselect.Tween().Stop();
  Play(onClick);
  // With A, B and C in a group and A selected, a click on B makes A play its deselect tween, while
  // C returns at once. The loop runs over a copy, so it stays valid if a tween started here
  // changes the list.
  if (const auto group = buttonGroups->find(buttonGroup); group != buttonGroups->end())
    for (const Ref<ButtonTweenAnimator>& other : std::vector(group->second))
      if (other && other != this)
        other->Deselect();
}

void ButtonTweenAnimator::Deselect() {
  if (!std::exchange(selected, false))
    return;
  onClick.Tween().Stop();
  idle.Tween().Stop();
  // Idle does not resume after this; it starts again when a later click tween completes.
  Play(onDeselect);
}

void ButtonTweenAnimator::OnClickComplete() {
  if (continueIdleAfterClicked)
    Play(idle);
}

void ButtonTweenAnimator::Play(const TweenEntry& entry) const {
  entry.Tween().Play(GetTransform(), TimeBase::Real);
}

} // namespace Nimbrel::Tweening
