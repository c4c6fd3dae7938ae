// What a login and the single calls both tell about a player.
#pragma once

#include "host/store/Player.h"
#include "sdk/playfab/PlayerCalls.h"

namespace Kivo4::Host {

/// The kinds of login, as the database names them.
namespace Provider {
inline constexpr const char* Android = "android";
inline constexpr const char* Custom = "custom";
inline constexpr const char* Apple = "apple";
inline constexpr const char* Facebook = "facebook";
} // namespace Provider

std::optional<Engine::DateTime> LastLoginOf(const Player& player);
/// What anybody may know.
PlayFab::UserAccountInfo PublicAccountInfo(const Player& player);
PlayFab::UserAccountInfo OwnAccountInfo(const Player& player);
PlayFab::GetUserDataResult UserDataOf(const Player& player);
std::vector<PlayFab::StatisticValue> StatisticsOf(const Player& player);

} // namespace Kivo4::Host
