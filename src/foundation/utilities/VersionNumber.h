#pragma once

#include <string_view>

/// The foundation library's own version, not the game's.
namespace VersionNumber {

inline constexpr std::string_view Version_Major = "1";
inline constexpr std::string_view Version_Minor = "1";
/// A revision stamp, and no secret.
inline constexpr std::string_view SSH_ID = "27ccb84d8076de138955f256c82d4bbb44be308d";
inline constexpr std::string_view BuildDate = "2021-10-26 14:07";

} // namespace VersionNumber
