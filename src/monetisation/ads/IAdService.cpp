/*
 * Gives advert services a default reward query that fails at once, naming the service.
 */
#include "monetisation/ads/IAdService.h"

using namespace Engine;

namespace Nimbrel::Ads {

Async::AsyncResult<AdReward> IAdService::GetAdRewardAsync(AdType) {
  return Async::AsyncResult<AdReward>::CreateAlreadyFailed(ServiceName() + " doesn't support ad reward async");
}

} // namespace Nimbrel::Ads
