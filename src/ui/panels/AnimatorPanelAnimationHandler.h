#pragma once

#include "engine/scene/Component.h"
#include "ui/panels/IPanelAnimationHandler.h"

namespace Engine {
class Animator;
}

namespace Nimbrel::UIPanels {

/// Receives the event that a panel's clips fire just before they end.
class AnimationEventCallbacks final : public Engine::Component {
public:
  void ClipFinished() const { OnClipFinished(); }

  Engine::Event<> OnClipFinished;

private:
  ENGINE_TYPE(AnimationEventCallbacks);
};

/// What a panel with an animator makes for itself: it sets the parameter "Enabled" and waits for the next clip to end.
class AnimatorPanelAnimationHandler final : public Engine::Object, public IPanelAnimationHandler {
public:
  static constexpr char EnabledAnimationParameterName[] = "Enabled";

  /// Throws when the animator has no controller.
  explicit AnimatorPanelAnimationHandler(Engine::Ref<Engine::Animator> animator);

  Engine::Task<> TurnOn() override { return Turn(true); }
  Engine::Task<> TurnOff() override { return Turn(false); }

private:
  Engine::Task<> Turn(bool enabled);
  void OnClipFinished();

  Engine::Ref<Engine::Animator> panelAnimator;
  std::optional<Engine::CompletionSource<>> currentCompletionSource;
};

} // namespace Nimbrel::UIPanels
