#pragma once

#include "engine/scene/Component.h"
#include "framework/services/IService.h"

namespace Kivo4::Analytics {

/// Starts the purchase analytics for production or the sandbox, and again after every change of account.
class QonversionService : public Engine::Component,
                          public Nimbrel::GameFramework::IServiceAsync,
                          public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Swimming With Piranhas..."; }
  bool QonversionDebugMode() const { return debugMode; }

private:
  void OnUpdate() override;
  void StartService();
  Engine::Task<> OnReFetch();

  std::string projectKey;
  bool debugMode = false;

  ENGINE_TYPE(QonversionService);
};

/// Stands where a crash reporter would be started.
class SentryService : public Engine::Object, public Nimbrel::GameFramework::IServiceStandard {
public:
  void InitEssentials() override;

private:
  ENGINE_TYPE(SentryService);
};

} // namespace Kivo4::Analytics
