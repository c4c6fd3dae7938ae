#pragma once

#include <string_view>

namespace Bench {

/// `kivo4-bench --journey NAME` plays that journey and ends, so that a process of its own can be measured.
inline constexpr std::string_view JourneyOption = "--journey";
inline constexpr std::string_view HubStoreSession = "hub-store-session";
int PlayJourney(std::string_view name);

/// `kivo4-bench --openings` measures the first opening of every screen and minigame, and prints the worst last, after
/// this line's start: milliseconds, then where.
inline constexpr std::string_view OpeningsOption = "--openings";
inline constexpr std::string_view WorstOpeningLine = "worst opening ms: ";

} // namespace Bench
