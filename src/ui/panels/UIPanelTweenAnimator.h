#pragma once

#include "engine/scene/Component.h"
#include "foundation/tweens/ITweenAnimator.h"
#include "foundation/tweens/TweenEntry.h"
#include "ui/panels/IPanelAnimationHandler.h"

namespace Nimbrel::UIPanels {

/// Opens and closes the panel on its object with tweens, which play in real time. Whichever tween ends first ends the
/// turn, and none is stopped, so the opening one should set its own start values and last no less than the closing one.
class UIPanelTweenAnimator final : public Engine::Component,
                                   public IPanelAnimationHandler,
                                   public Tweening::ITweenAnimator {
public:
  Engine::Task<> TurnOn() override { return Turn(onOpen, &UIPanelTweenAnimator::OnOpenTweenComplete); }
  Engine::Task<> TurnOff() override { return Turn(onClose, &UIPanelTweenAnimator::OnTweenComplete); }
  bool IsAnimating() const override;

private:
  Engine::Task<> Turn(const Tweening::TweenEntry& entry, void (UIPanelTweenAnimator::*onComplete)());
  void OnOpenTweenComplete();
  void OnTweenComplete();

  Tweening::TweenEntry onOpen;
  Tweening::TweenEntry onClose;
  /// Starts when the opening tween has ended.
  Tweening::TweenEntry onIdle;
  Engine::CompletionSource<> tweenCompletionSource;

  ENGINE_TYPE(UIPanelTweenAnimator);
};

} // namespace Nimbrel::UIPanels
