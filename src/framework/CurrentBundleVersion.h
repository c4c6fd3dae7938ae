#pragma once

namespace Nimbrel::CurrentBundleVersion {

/// As the player and the back end see it.
inline constexpr char Version[] = KIVO4_VERSION;
inline constexpr char BuildDate[] = "2026-04-20";

} // namespace Nimbrel::CurrentBundleVersion
