#pragma once

#include "engine/base/DateTime.h"
#include "engine/tasks/Task.h"

namespace Kivo4 {

/// The store's free daily gift.
class IStoreDailyRewardService {
public:
  virtual ~IStoreDailyRewardService() = default;

  virtual bool DailyRewardAvailable() const = 0;
  virtual Engine::TimeSpan DailyRewardRechargeTimeRemaining() const = 0;
  /// When the next one can be claimed, in UTC.
  virtual Engine::DateTime DailyRewardRechargeTime() const = 0;
  virtual Engine::Task<bool> ClaimDailyReward() = 0;
};

} // namespace Kivo4
