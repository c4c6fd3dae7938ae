/*
 * The interface of an asset that a purchase applies or takes back, with a check and a promise for
 * each.
 */
#pragma once

#include "engine/content/Asset.h"
#include "monetisation/store/StorePromise.h"

namespace Nimbrel::Store {

/// Something that a product grants.
class RewardBase : public Engine::Asset {
public:
  virtual bool CanApplyReward() const = 0;
  virtual bool CanRescindReward() const = 0;
  virtual StorePromise ApplyReward() = 0;
  virtual StorePromise RescindReward() = 0;

private:
  ENGINE_TYPE(RewardBase);
};

} // namespace Nimbrel::Store
