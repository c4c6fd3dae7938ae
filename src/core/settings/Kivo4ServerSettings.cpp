/*
 * Holds the downloaded general settings in one slot for the whole application, which
 * UpdateSettings replaces as a whole.
 */
#include "core/settings/Kivo4ServerSettings.h"

#include "engine/base/AppStatic.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

namespace {
AppStatic<std::shared_ptr<Kivo4ServerSettings>> current;
}

ENGINE_REGISTER(Kivo4ServerSettings, type) {
  type.Base<Asset>().Field("Shared", &Kivo4ServerSettings::Shared);
}

std::shared_ptr<Kivo4ServerSettings> Kivo4ServerSettings::Settings() {
  // Callers that may run before the download should ask SettingsLoaded first.
  if (!SettingsLoaded())
    throw InvalidOperationException("General settings have not been downloaded.");
  // The caller shares ownership, so settings it already holds outlive a later update.
  return *current;
}

bool Kivo4ServerSettings::SettingsLoaded() {
  return *current != nullptr;
}

void Kivo4ServerSettings::UpdateSettings(std::shared_ptr<Kivo4ServerSettings> settings) {
  *current = std::move(settings);
}

} // namespace Kivo4
