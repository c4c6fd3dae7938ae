#pragma once

#include "host/store/Player.h"

#include <array>

namespace Kivo4::Host {

/// The host counts the adverts watched for these beans; every other advert bean counts as the second.
inline constexpr std::array<std::string_view, 2> CountedAdvertBeans{"Grimbo", "Toodlum"};

/// A whole player: starting balances and beans, default records, a daily gift and the first area.
Player OpenAccount(const Context& context);
/// Makes whatever a player lacks, and finishes what a client that quit early has left half done.
void MendAccount(const Player& player);
/// Back to the state of a first login. The name, the friends and the developer flag stay.
void ResetAccount(const Player& player);

bool MayBeDeveloper(const Player& player);
bool IsDeveloper(const Player& player);

/// Notes the host's time as that of the player's last rewarded advert, by which the client spaces them, and returns the
/// record for the client to take.
UserSecondaryData StampRewardedAdvert(const Player& player);

/// Replaces a gift that is a day old, and starts its count again. Returns the record either way.
UserSecondaryData RenewDailyGift(const Player& player);
/// Pays the active gift while it is under a day old, up to the day's limit. The count is the host's own; the record
/// gets a copy of it either way.
bool ClaimDailyGift(const Player& player);

} // namespace Kivo4::Host
