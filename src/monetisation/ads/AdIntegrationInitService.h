#pragma once

#include "framework/services/IService.h"

namespace Kivo4 {

/// Starts the mediation service, and then attribution.
class AdIntegrationInitService : public Engine::Object,
                                 public Nimbrel::GameFramework::IServiceAsync,
                                 public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  static constexpr char FirstOpenKey[] = "_FirstOpen";

  static bool IsFirstOpen();
  static void SetIsFirstOpen(bool value);
  static void TryShowDebugger();

  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Pressing Buttons..."; }

private:
  ENGINE_TYPE(AdIntegrationInitService);
};

/// Tells the mediation and attribution services who the player is to the analytics.
class MaxSdkService : public Engine::Object,
                      public Nimbrel::GameFramework::IServiceAsync,
                      public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Poking A Bear..."; }

private:
  ENGINE_TYPE(MaxSdkService);
};

} // namespace Kivo4
