/*
 * Polls ServiceProvider every frame for a message and a progress value, and eases the bar toward
 * that value instead of letting it jump.
 */
#include "screens/hub/startup/PNL_Loading.h"

#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "engine/tasks/Time.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/ServiceProvider.h"

using namespace Engine;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::ServiceProvider;

namespace Kivo4 {

namespace {

/// One step of a critically damped spring.
float SmoothDamp(float value, float target, float& velocity, float smoothTime, float seconds) {
  // With a smooth time of 0.1 the rate is 20. Going from 0 to 1 at rest, a step of 0.05 seconds
  // gives a decay of 0.368 and a pull of -1, so the value becomes 0.264 and the velocity 7.36.
  const float rate = 2 / smoothTime;
  const float decay = std::exp(-rate * seconds);
  const float pull = (velocity + rate * (value - target)) * seconds;
  velocity = (velocity - rate * pull) * decay;
  return target + (value - target + pull) * decay;
}

} // namespace

ENGINE_REGISTER(PNL_Loading, type) {
  type.Base<UIPanel>()
      .Field("loadingMessage", &PNL_Loading::loadingMessage)
      .Field("versionLabel", &PNL_Loading::versionLabel)
      .Field("loadingBar", &PNL_Loading::loadingBar);
}

Task<> PNL_Loading::TurnOn() {
  if (versionLabel)
    versionLabel->SetText("V " + Platform::Version());
  if (loadingMessage) {
    // The text is emptied and given a frame before its object is switched on, so an old message
    // does not flash up.
    loadingMessage->SetText("");
    co_await NextFrame();
    loadingMessage->Owner().SetActive(true);
  }
  EventManager::Fire(this, Analytics::AnalyticsUiPanelOpenedEvent{Name()});
}

void PNL_Loading::OnUpdate() {
  if (loadingMessage) {
    const std::string message = ServiceProvider::LoadingServicesMessage();
    loadingMessage->SetText(message.empty() ? "Loading..." : message);
  }
  // The velocity lives in a field because the spring needs it from one frame to the next.
  if (loadingBar)
    loadingBar->SetValue(SmoothDamp(loadingBar->Value(), ServiceProvider::PercentServicesLoaded(),
                                    loadingProgressVelocity, 0.1f, Time::Delta()));
}

} // namespace Kivo4
