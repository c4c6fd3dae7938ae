#pragma once

#include "engine/base/AppStatic.h"
#include "engine/canvas/Pointer.h"
#include "engine/scene/Component.h"
#include "foundation/tweens/ITweenAnimator.h"
#include "foundation/tweens/TweenEntry.h"

namespace Engine {
class Button;
}

namespace Nimbrel::Tweening {

/// Gives the button on its object idle, click and deselect animations, in real time. Selecting one button of a group
/// deselects the others.
class ButtonTweenAnimator final : public Engine::Component, public ITweenAnimator, public Engine::IPressHandler {
public:
  bool IsAnimating() const override { return onClick.Tween().IsAnimating() || idle.Tween().IsAnimating(); }

  void Select();
  void Deselect();
  void OnClickComplete();

private:
  void OnStart() override;
  void OnDestroy() override;
  void OnPointerClick(const Engine::Pointer& pointer) override;
  void Play(const TweenEntry& entry) const;

  static inline Engine::AppStatic<std::map<std::string, std::vector<Engine::Ref<ButtonTweenAnimator>>>> buttonGroups;

  TweenEntry onClick;
  TweenEntry onDeselect;
  TweenEntry idle;
  bool continueIdleAfterClicked = true;
  std::string buttonGroup;
  bool shouldClearTransition = true;
  Engine::Ref<Engine::Button> button;
  bool selected = false;

  ENGINE_TYPE(ButtonTweenAnimator);
};

} // namespace Nimbrel::Tweening
