/*
 * Picks the row of the version table that fits the running game and copies its function, catalog
 * and title data versions. The whole table is read and sorted before a row is chosen, so a
 * malformed or duplicate row fails the lookup even if it would not have been picked.
 */
#include "backend/playfab/PlayFabVersionLookup.h"

#include "framework/CurrentBundleVersion.h"

#include <fmt/core.h>
#include <map>

namespace Kivo4 {

using namespace Engine;

PlayFabVersionLookup::PlayFabVersionLookup(const Json& versions) {
  if (!versions.is_array())
    throw JsonException("The version table is not a list.");
  // `std::greater` puts the highest start first, then the highest end. For game 2.2, the ranges
  // 1.0 to 3.0, 2.0 to 2.5 and 2.0 to 3.0 are tried from the last to the first, and 2.0 to 3.0 is
  // taken.
  std::map<std::pair<Version, Version>, PlayFabVersion, std::greater<>> latestFirst;
  for (const PlayFabVersion& row : FromJson<std::vector<PlayFabVersion>>(versions, {.source = "Versions"})) {
    const VersionRange range(row.AppVersionRange);
    if (!latestFirst.emplace(std::pair(range.MinVersion, range.MaxVersion), row).second)
      throw ArgumentException("The version table has two rows for " + row.AppVersionRange);
  }

  const std::string appVersion(Nimbrel::CurrentBundleVersion::Version);
  for (const auto& [range, row] : latestFirst) {
    if (!VersionRange(range.first, range.second).IsSupported(Version(appVersion), true))
      continue;
    CloudScriptVersion = Version(static_cast<std::uint32_t>(row.CloudscriptRevision), false);
    CatalogVersion = row.CatalogVersion;
    TitleDataVersion = Version(row.TitleDataVersionKey);
    return;
  }
  throw VersionException("Could not find PlayFab version that supports app version: " + appVersion);
}

std::string PlayFabVersionLookup::ToString() const {
  return fmt::format("PlayFab Versions ::: Cloudscript - {}, Catalog - {}, Title Data - {}",
                     CloudScriptVersion.ToString(), CatalogVersion.value_or(""), TitleDataVersion.ToString());
}

} // namespace Kivo4
