#pragma once

#include "engine/reflect/Enum.h"

namespace Kivo4 {

/// Where an advert is offered. The member's name is the placement text that the ad framework is given.
ENGINE_DEFINE_ENUM(AdPlacement, StoreHardCurrencyReward, MinigameEnd, NoEnergyReward, BeanReward, NoLivesReward,
                   Interstitial, DailyGiftReward, HubWorld, NeedCoinsReward);

} // namespace Kivo4
