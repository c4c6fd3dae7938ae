#pragma once

#include "framework/services/IService.h"

namespace Sdk::Messaging {
class PushMessaging;
struct PushMessage;
} // namespace Sdk::Messaging

namespace Kivo4 {

/// Obtains the device's push token. Nothing that goes wrong here stops start-up.
class FirebaseMessagingService : public Engine::Object,
                                 public Nimbrel::GameFramework::IServiceAsync,
                                 public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  /// None when the client is not available, and empty when the request failed.
  const std::optional<std::string>& DeviceToken() const { return deviceToken; }
  void SetDeviceToken(std::string value) { deviceToken = std::move(value); }
  /// Throws when the client is not available.
  Sdk::Messaging::PushMessaging& FirebaseApp() const;

  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Kicking Beehives..."; }

private:
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const Sdk::Messaging::PushMessage& message);

  Engine::Ref<Sdk::Messaging::PushMessaging> firebaseApp;
  std::optional<std::string> deviceToken;

  ENGINE_TYPE(FirebaseMessagingService);
};

} // namespace Kivo4
