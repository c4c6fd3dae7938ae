/*
 * Takes the splash through its "On" state, switches it off, and destroys it when both the
 * "SplashOff" state and the panel service are done. The steps are awaited in turn, and the object
 * is tested again after waits because it may have been destroyed meanwhile.
 */
#include "screens/hub/startup/InitialSplashScreen.h"

#include "engine/canvas/CanvasScaler.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceProvider.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;

namespace Kivo4 {

ENGINE_REGISTER(InitialSplashScreen, type) {
  type.Base<Component>();
}

Task<> InitialSplashScreen::Play() {
  const Ref<GameObject> self = &Owner();
  // A 1920 by 1080 screen has a ratio of 1.78 and gets 0; 2400 by 1080 has 2.22 and gets 1.
  self->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(Screen::Size().x / Screen::Size().y > 1.8f ? 1 : 0);

  const auto animator = self->GetComponentInChildren<Animator>();
  co_await WaitAnimationCompleteAsync(animator, OnStateId);
  if (!self)
    co_return;
  animator->SetBool(EnabledPropId, false);

  co_await WaitAnimationCompleteAsync(animator, SplashOffStateId);
  co_await WaitUIPanelsInitialised();
  if (self)
    self->Destroy();
}

Task<> InitialSplashScreen::WaitUIPanelsInitialised() {
  // The provider is polled once a frame until it is ready, and only then is the service itself
  // awaited.
  while (!ServiceProvider::Ready())
    co_await NextFrame();
  co_await Service::OnInitialisedAsync<Nimbrel::UIPanels::UIPanelService>();
}

Task<> InitialSplashScreen::WaitAnimationCompleteAsync(Ref<Animator> animator, std::optional<int> expectedStateHash,
                                                       CancellationToken cancellation) {
  while (!cancellation.IsCancelled() && animator && animator->IsActiveAndEnabled()) {
    const AnimatorStateInfo state = animator->CurrentState();
    // Without an expected hash any state matches. A normalized time of 1 means the state has
    // played through once.
    if (expectedStateHash.value_or(state.shortNameHash) == state.shortNameHash && state.normalizedTime >= 1)
      break;
    co_await NextFrame();
  }
}

} // namespace Kivo4
