#pragma once

#include "backend/models/Version.h"
#include "engine/reflect/Record.h"

namespace Kivo4 {

/// Which revisions of the back end's functions and data serve this version of the game.
struct PlayFabVersionLookup {
  /// A row of the version table.
  struct PlayFabVersion {
    std::string AppVersionRange;
    int CloudscriptRevision = 0;
    std::optional<std::string> CatalogVersion;
    std::string TitleDataVersionKey;

    ENGINE_RECORD(AppVersionRange, CloudscriptRevision, CatalogVersion, TitleDataVersionKey);
  };

  PlayFabVersionLookup() = default;
  /// Of the rows that cover the game, takes the one that starts last, and then the one that ends last. Throws
  /// `VersionException` when there is none.
  explicit PlayFabVersionLookup(const Engine::Json& versions);

  std::string ToString() const;

  Version CloudScriptVersion;
  std::optional<std::string> CatalogVersion = "";
  Version TitleDataVersion;
};

} // namespace Kivo4
