/*
 * Answers for a daily reward that has no real recharge time and whose claim only waits a frame.
 */
#include "monetisation/store/StoreDailyRewardService.h"

#include "backend/ServerService.h"
#include "framework/services/DeclareService.h"
#include "monetisation/ads/AdsService.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(StoreDailyRewardService, type) {
  DeclareService(type).Inject(&StoreDailyRewardService::adsService);
}

TimeSpan StoreDailyRewardService::DailyRewardRechargeTimeRemaining() const {
  // Negative at any server time after the minimum date, which makes the reward available.
  return DailyRewardRechargeTime() - ServerService::Server()->ServerTimeUTCNow();
}

Task<bool> StoreDailyRewardService::ClaimDailyReward() {
  co_await NextFrame();
  co_return true;
}

} // namespace Kivo4
