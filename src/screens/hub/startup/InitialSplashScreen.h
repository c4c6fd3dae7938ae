#pragma once

#include "engine/animation/Animator.h"

namespace Kivo4 {

/// Plays the opening picture, and removes itself once that is over and the panels can take its place.
class InitialSplashScreen : public Engine::Component {
public:
  static constexpr int OnStateId = Engine::Animator::StringToHash("On");
  static constexpr int SplashOffStateId = Engine::Animator::StringToHash("SplashOff");
  static constexpr int BackgroundOffStateId = Engine::Animator::StringToHash("BackgroundOff");
  static constexpr Engine::AnimatorId EnabledPropId{"Enabled"};
  static constexpr Engine::AnimatorId BackgroundEnabledPropId{"BackgroundEnabled"};

  static Engine::Task<> WaitUIPanelsInitialised();
  /// Also ends when the animator stops or the token is cancelled.
  static Engine::Task<> WaitAnimationCompleteAsync(Engine::Ref<Engine::Animator> animator,
                                                   std::optional<int> expectedStateHash,
                                                   Engine::CancellationToken cancellation = {});

private:
  void OnStart() override { Play().Detach(); }
  Engine::Task<> Play();

  ENGINE_TYPE(InitialSplashScreen);
};

} // namespace Kivo4
