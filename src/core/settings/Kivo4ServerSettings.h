#pragma once

#include "backend/models/ServerSettings.h"
#include "engine/content/Asset.h"

namespace Kivo4 {

/// The general settings from the back end's title data. Fill a fresh one with `ReadFields`.
class Kivo4ServerSettings : public Engine::Asset {
public:
  /// Throws until the server service has downloaded them.
  static std::shared_ptr<Kivo4ServerSettings> Settings();
  static bool SettingsLoaded();
  /// Null forgets them.
  static void UpdateSettings(std::shared_ptr<Kivo4ServerSettings> settings);

  ServerSettings Shared;

private:
  ENGINE_TYPE(Kivo4ServerSettings);
};

} // namespace Kivo4
