/*
 * Describes a reward as a kind, an amount and, where one is needed, the particular bean or item.
 * The enums list their names a second time for `ENGINE_ENUM`, and the record lists its members for
 * `ENGINE_RECORD`, so a change to either has to be made in both places.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "engine/reflect/Record.h"

namespace Kivo4 {

enum class EReward { Null = -1, Coins, Gems, Boosters, InfiniteEnergy10Min, Bean, Energy };
ENGINE_ENUM(EReward, Null, Coins, Gems, Boosters, InfiniteEnergy10Min, Bean, Energy);

/// The beans and catalogue items that a reward can name.
enum class ERewardId {
  // Values follow from position: `Zindle` is 0, `Kerfloo` 31 and `booster_moneytime` 32. An
  // insertion in the middle shifts all that follow, so numbers kept elsewhere would change
  // meaning.
  Null = -1,
  Zindle,
  Crumwick,
  Flimp,
  Wozzle,
  Skibble,
  Quibbot,
  Dribbin,
  Marplet,
  Twizzet,
  Glubble,
  Grimbo,
  Blunkbell,
  Pflinder,
  Wibbert,
  Yoppel,
  Fumbkin,
  Quog,
  Swazzle,
  Zubbly,
  Crockle,
  Fonderkin,
  Toodlum,
  Tibbly,
  Drongle,
  Chumbly,
  Snorkum,
  Rattlebock,
  Gawpling,
  Wobbington,
  Fliggit,
  Zonkel,
  Kerfloo,
  // From here on the names are item ids, hence the different style; `booster_shield`, for one,
  // equals `CatalogueItemKeys::ShieldItemId`.
  booster_moneytime,
  booster_shield,
  booster_timefreeze,
  kivo4_energy_unlimited_10,
  kivo4_energy_unlimited_20,
  kivo4_energy_unlimited_40,
  kivo4_energy_unlimited_60,
  kivo4_minigameLife_1,
  kivo4_minigameLife_2,
  kivo4_minigameLife_3,
  energy_recharge,
  eventTicket_beanChallenge,
  eventTicket_dailyChallenge,
  eventTicket_panicMode,
  eventTicket_survivalMode
};
ENGINE_ENUM(ERewardId, Null, Zindle, Crumwick, Flimp, Wozzle, Skibble, Quibbot, Dribbin, Marplet, Twizzet, Glubble,
            Grimbo, Blunkbell, Pflinder, Wibbert, Yoppel, Fumbkin, Quog, Swazzle, Zubbly, Crockle, Fonderkin, Toodlum,
            Tibbly, Drongle, Chumbly, Snorkum, Rattlebock, Gawpling, Wobbington, Fliggit, Zonkel, Kerfloo,
            booster_moneytime, booster_shield, booster_timefreeze, kivo4_energy_unlimited_10, kivo4_energy_unlimited_20,
            kivo4_energy_unlimited_40, kivo4_energy_unlimited_60, kivo4_minigameLife_1, kivo4_minigameLife_2,
            kivo4_minigameLife_3, energy_recharge, eventTicket_beanChallenge, eventTicket_dailyChallenge,
            eventTicket_panicMode, eventTicket_survivalMode);

struct Reward {
  // A default reward has the kind `Null`, which differs from `Coins`, whose value is 0.
  EReward RewardType = EReward::Null;
  int Amount = 0;
  ERewardId Id = ERewardId::Null;
  Engine::DateTime CreationTime;
  Engine::DateTime ClaimTime;

  ENGINE_RECORD(RewardType, Amount, Id, CreationTime, ClaimTime);
};

} // namespace Kivo4
