#pragma once

#include "backend/models/WorldLayout.h"
#include "engine/content/Asset.h"

namespace Kivo4 {

/// The world's environments in order, from the back end's title data. Fill a fresh one with `ReadFields`.
class WorldSettings : public Engine::Asset {
public:
  /// Throws until the server service has downloaded them.
  static std::shared_ptr<WorldSettings> Settings();
  static bool SettingsLoaded();
  /// Null forgets them.
  static void UpdateSettings(std::shared_ptr<WorldSettings> settings);

  std::vector<std::shared_ptr<EnvironmentSettings>> Environments;

private:
  ENGINE_TYPE(WorldSettings);
};

} // namespace Kivo4
