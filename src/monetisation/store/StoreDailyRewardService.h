#pragma once

#include "engine/base/Object.h"
#include "framework/services/IService.h"
#include "monetisation/store/IStoreDailyRewardService.h"

namespace Kivo4 {

class IKivo4AdsService;

/// Always has a reward ready and grants nothing, so no notification is scheduled for one. The gift that the player sees
/// is `StoreService::TryClaimStoreDailyGift`.
class StoreDailyRewardService : public Engine::Object,
                                public Nimbrel::GameFramework::IService,
                                public IStoreDailyRewardService {
public:
  bool DailyRewardAvailable() const override { return DailyRewardRechargeTimeRemaining() < Engine::TimeSpan::Zero(); }
  Engine::TimeSpan DailyRewardRechargeTimeRemaining() const override;
  Engine::DateTime DailyRewardRechargeTime() const override { return Engine::DateTime::MinValue(); }
  Engine::Task<bool> ClaimDailyReward() override;
  Engine::Task<bool> ClaimDailyRewardAfterAd() { return ClaimDailyReward(); }

private:
  Engine::Ref<IKivo4AdsService> adsService;

  ENGINE_TYPE(StoreDailyRewardService);
};

} // namespace Kivo4
