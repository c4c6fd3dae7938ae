#pragma once

#include "backend/platform/IRemoteConfigService.h"
#include "core/settings/ABGroupSettings.h"
#include "framework/services/IService.h"

namespace Kivo4 {

/// Copies the remote configuration into one table, at start and after every re-fetch. A load that brings nothing
/// leaves the table as it was, and no load removes a key.
class FirebaseRemoteConfigService : public Engine::Object,
                                    public Nimbrel::GameFramework::IServiceAsync,
                                    public Nimbrel::GameFramework::IServiceLoadingMessage,
                                    public IRemoteConfigService {
public:
  static constexpr const char* SaveCustomGroupKey = "__ABTestCustomGroup";

  /// For debug displays, which may be open before the service exists.
  static const RemoteConfigTable& ConfigDictionary();
  const RemoteConfigTable& ConfigValues() const override { return ConfigDictionary(); }
  void SetRemoteConfigValue(const std::string& key, RemoteConfigValue value) override;
  /// Replaces the table with values that are handy in development.
  void LoadDebugDefaultConfigValues();

  /// What split tests select a new player by.
  Engine::Task<> SetInitialUserProperties();

  /// A developer cannot choose a split-test group in this game: these do nothing.
  void OverrideABGroup(const ABGroup& /*group*/, bool /*resetConfig*/, bool /*saveGroup*/) {}
  void ApplyDevABGroupOverride() {}
  std::string CurrentOverrideGroupName() const { return {}; }

  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Dodging Traffic..."; }

private:
  Engine::Task<> Init();
  Engine::Task<> OnReFetch();

  ENGINE_TYPE(FirebaseRemoteConfigService);
};

} // namespace Kivo4
