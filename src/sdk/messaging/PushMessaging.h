#pragma once

#include "engine/scene/System.h"
#include "engine/tasks/Task.h"

namespace Sdk::Messaging {

/// Scripts the simulated service; one of the application's options.
struct MessagingOptions {
  bool available = true;
  bool tokenRequestFails = false;
};

ENGINE_EXCEPTION(MessagingException);

struct PushMessage {
  std::string From;
  std::string Text;
};

/// A phone's push messaging, simulated: a made-up token that lasts as long as the installation, and messages that come
/// from this process. Everything arrives on a later frame.
class PushMessaging final : public Engine::System {
public:
  static Engine::Task<bool> CheckDependenciesAsync();
  static PushMessaging& DefaultInstance();

  /// Fails with `MessagingException`. The token lets its holder address the device, so keep it out of the log.
  Engine::Task<std::string> GetTokenAsync();

  /// What the service's side can do.
  void RefreshToken();
  void Deliver(PushMessage message);

  Engine::Event<const std::string&> TokenReceived;
  Engine::Event<const PushMessage&> MessageReceived;

private:
  std::string IssueToken();

  ENGINE_TYPE(PushMessaging);
};

} // namespace Sdk::Messaging
