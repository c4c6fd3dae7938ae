/*
 * Simulates a push service with a token kept in the secret store and events raised from this
 * process. GetTokenAsync returns the stored token or has IssueToken make one, while RefreshToken
 * and Deliver post their work instead of raising events inside the call.
 */
#include "sdk/messaging/PushMessaging.h"

#include "engine/base/Crypto.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/storage/SecretStore.h"
#include "engine/tasks/Wait.h"

namespace Sdk::Messaging {

using namespace Engine;

namespace {
constexpr const char* TokenName = "SimulatedPushToken";
}

ENGINE_REGISTER(PushMessaging, type) {
  type.Base<System>();
}

Task<bool> PushMessaging::CheckDependenciesAsync() {
  co_return App().Settings().Options<MessagingOptions>().available;
}

PushMessaging& PushMessaging::DefaultInstance() {
  return App().Get<PushMessaging>();
}

Task<std::string> PushMessaging::GetTokenAsync() {
  if (App().Settings().Options<MessagingOptions>().tokenRequestFails)
    throw MessagingException("The messaging service gave no token.");
  const std::optional<std::string> stored = SecretStore::Get(TokenName);
  co_return stored ? *stored : IssueToken();
}

// The token is stored before the event is raised, so a handler that asks for the token gets the
// new one.
std::string PushMessaging::IssueToken() {
  const std::string token = "simulated-" + ToHex(SecureRandomBytes(16));
  SecretStore::Set(TokenName, token);
  TokenReceived(token);
  return token;
}

void PushMessaging::RefreshToken() {
  Post({this, &PushMessaging::IssueToken});
}

void PushMessaging::Deliver(PushMessage message) {
  // The lambda holds its own copy of the message, since it runs after this call has returned.
  Post({this, [this, message] { MessageReceived(message); }});
}

} // namespace Sdk::Messaging
