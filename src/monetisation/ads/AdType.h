#pragma once

#include "engine/reflect/Enum.h"

namespace Nimbrel::Ads {

/// Flags. A value with more than one bit is a mask, and is refused wherever a single type is needed.
enum class AdType { RewardedVideo = 1, Interstitial = 2, Banner = 4, Offerwall = 8 };
ENGINE_ENUM(AdType, RewardedVideo, Interstitial, Banner, Offerwall);

} // namespace Nimbrel::Ads
