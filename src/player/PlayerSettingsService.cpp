/*
 * Reads and writes the tilt-minigame choice directly in the device preferences, with no cached
 * copy to keep in step.
 */
#include "player/PlayerSettingsService.h"

#include "core/constants/GameConstants.h"
#include "engine/storage/Preferences.h"
#include "engine/tasks/Wait.h"
#include "framework/services/DeclareService.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(PlayerSettingsService, type) {
  Nimbrel::GameFramework::DeclareService(type);
}

Task<> PlayerSettingsService::InitEssentials() {
  co_await NextFrame();
}

bool PlayerSettingsService::GyroMinigamesEnabled() const {
  // Without a stored value the default 1 applies, so the setting is on until the player turns it
  // off.
  return Preferences::GetInt(GameConstants::GyroMinigamesEnabledKey, 1) == 1;
}

void PlayerSettingsService::SetGyroMinigamesEnabled(bool value) {
  Preferences::SetInt(GameConstants::GyroMinigamesEnabledKey, value ? 1 : 0);
}

} // namespace Kivo4
