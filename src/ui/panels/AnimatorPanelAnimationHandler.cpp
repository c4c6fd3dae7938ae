/*
 * Turns a panel on or off by setting one bool on its animator, and gives a task that ends when a
 * clip's event comes back through the callback component. One completion source at most is
 * pending, shared by `Turn` and `OnClipFinished`.
 */
#include "ui/panels/AnimatorPanelAnimationHandler.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Nimbrel::UIPanels {
namespace {

// A clip of 0.50 s fires its event at 0.45 s.
constexpr float SecondsBeforeClipEnd = 0.05f;

} // namespace

ENGINE_REGISTER(AnimationEventCallbacks, type) {
  type.Base<Component>().Method("ClipFinished", &AnimationEventCallbacks::ClipFinished);
}

AnimatorPanelAnimationHandler::AnimatorPanelAnimationHandler(Ref<Animator> animator)
    : panelAnimator(std::move(animator)) {
  panelAnimator->SetLogWarnings(false);
  panelAnimator->SetTimeBase(TimeBase::Real);
  panelAnimator->Owner().AddComponent<AnimationEventCallbacks>()->OnClipFinished.Add(
      {this, &AnimatorPanelAnimationHandler::OnClipFinished});
  if (!panelAnimator->Controller())
    throw InvalidOperationException(panelAnimator->Name() + " animator is missing an animator controller");
  for (const auto& clip : panelAnimator->Controller()->Clips())
    clip->AddEvent(clip->Length() - SecondsBeforeClipEnd, "ClipFinished");
}

Task<> AnimatorPanelAnimationHandler::Turn(bool enabled) {
  // With no clips no event would come, and the task would never end.
  if (panelAnimator->Controller()->Clips().empty())
    return CompletedTask();
  panelAnimator->SetBool(EnabledAnimationParameterName, enabled);
  return currentCompletionSource.emplace().GetTask();
}

void AnimatorPanelAnimationHandler::OnClipFinished() {
  // The source is taken out first, so a waiter that starts another turn keeps its new one.
  if (const auto waiting = std::exchange(currentCompletionSource, std::nullopt))
    waiting->SetResult();
}

} // namespace Nimbrel::UIPanels
