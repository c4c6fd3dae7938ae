#pragma once

#include "framework/services/IService.h"
#include "monetisation/analytics/IAnalyticsInitService.h"

namespace Kivo4::Analytics {

/// Holds the start until the player has answered the consent form.
class AndroidConsentService : public Engine::Object,
                              public Nimbrel::GameFramework::IServiceAsync,
                              public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Loading..."; }
  std::string FinalLoadingMessage() const override { return "Loading..."; }

private:
  ENGINE_TYPE(AndroidConsentService);
};

/// Starts the analytics manager, and lets the engine's analytics collect only with the player's consent.
class AnalyticsInitService : public Engine::Object,
                             public Nimbrel::GameFramework::IServiceAsync,
                             public Nimbrel::GameFramework::IServiceLoadingMessage,
                             public IAnalyticsInitService {
public:
  static std::string GetUserID();

  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Eating Pies..."; }

private:
  ENGINE_TYPE(AnalyticsInitService);
};

} // namespace Kivo4::Analytics
