/*
 * Holds the downloaded world settings in one slot for the whole application, empty until
 * UpdateSettings fills it.
 */
#include "core/settings/WorldSettings.h"

#include "engine/base/AppStatic.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

namespace {
AppStatic<std::shared_ptr<WorldSettings>> current;
}

ENGINE_REGISTER(WorldSettings, type) {
  type.Base<Asset>().Field("Environments", &WorldSettings::Environments);
}

std::shared_ptr<WorldSettings> WorldSettings::Settings() {
  // Checked here so that callers never receive null.
  if (!SettingsLoaded())
    throw InvalidOperationException("World settings have not been downloaded.");
  // A shared pointer is handed out, so an update does not pull the settings away from a caller
  // still using them.
  return *current;
}

bool WorldSettings::SettingsLoaded() {
  return *current != nullptr;
}

void WorldSettings::UpdateSettings(std::shared_ptr<WorldSettings> settings) {
  *current = std::move(settings);
}

} // namespace Kivo4
