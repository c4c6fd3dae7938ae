/*
 * Reads the time left of the adverts' pause on each update, writes it as minutes and seconds, and
 * switches the button and its parts when the state flips.
 */
#include "screens/RewardAdWait.h"

#include "backend/ServerService.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"
#include "monetisation/ads/AdsService.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(RewardAdWait, type) {
  type.Base<Component>()
      .Field("button", &RewardAdWait::button)
      .Field("waitPart", &RewardAdWait::waitPart)
      .Field("waitText", &RewardAdWait::waitText)
      .Field("readyPart", &RewardAdWait::readyPart);
}

void RewardAdWait::OnUpdate() {
  const auto ads = Service::TryGet<AdsService>();
  if (!ads || !ServerService::User() || !ServerService::User()->SecondaryData())
    return;
  // An advert is offered only once the pause is strictly over, so its last second still counts as waiting.
  const TimeSpan left = ads->TimeUntilNextRewardAd();
  const bool wait = left >= TimeSpan();
  if (wait) {
    // Rounded up, so 61.2 seconds left read 1:02 and the last fraction reads 0:01, not 0:00.
    const auto seconds = static_cast<int>(std::ceil(left.TotalSeconds()));
    waitText->SetText(fmt::format("{}:{:02}", seconds / 60, seconds % 60));
  }
  // `waiting` starts false, so the parts keep the state they were set up with until a first wait
  // begins.
  if (wait != waiting)
    Show(wait);
}

void RewardAdWait::Show(bool wait) {
  waiting = wait;
  button->SetInteractable(!wait);
  waitPart->SetActive(wait);
  if (readyPart)
    readyPart->SetActive(!wait);
}

} // namespace Kivo4
