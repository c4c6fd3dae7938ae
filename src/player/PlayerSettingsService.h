#pragma once

#include "engine/base/Object.h"
#include "framework/services/IService.h"

namespace Kivo4 {

/// The player's choices that stay on this device.
class PlayerSettingsService : public Engine::Object,
                              public Nimbrel::GameFramework::IServiceAsync,
                              public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  Engine::Task<> InitEssentials() override;
  Engine::Task<> InitFinal() override { return InitEssentials(); }
  std::string EssentialsLoadingMessage() const override { return {}; }

  /// Whether sessions may hold minigames that need tilting or shaking.
  bool GyroMinigamesEnabled() const;
  void SetGyroMinigamesEnabled(bool value);

private:
  ENGINE_TYPE(PlayerSettingsService);
};

} // namespace Kivo4
