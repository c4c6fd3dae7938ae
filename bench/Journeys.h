#pragma once

#include <string_view>

namespace Bench {

/// `kivo4-bench --journey NAME` plays that journey and ends, so that a process of its own can be measured.
inline constexpr std::string_view JourneyOption = "--journey";
inline constexpr std::string_view HubStoreSession = "hub-store-session";
int PlayJourney(std::string_view name);

} // namespace Bench
