/*
 * Simulates a sign-in with a dialog and an identity kept in the secret store.
 */
#include "sdk/signin/AppleSignIn.h"

#include "engine/base/Crypto.h"
#include "engine/platform/Platform.h"
#include "engine/storage/SecretStore.h"
#include "sdk/dialog/SimulatedDialog.h"

namespace Sdk::AppleSignIn {

using namespace Engine;

bool IsAvailable() {
  return Platform::Current() != RuntimePlatform::Android;
}

Task<std::optional<std::string>> SignIn() {
  if (!IsAvailable() || !co_await SimulatedDialog::Ask("SimulatedSignIn"))
    co_return std::nullopt;
  const std::string name = "SimulatedAppleIdentity";
  // Created at the first accepted sign-in: 16 random bytes as 32 hex digits. Later ones return the
  // stored text.
  if (!SecretStore::Get(name))
    SecretStore::Set(name, ToHex(SecureRandomBytes(16)));
  co_return SecretStore::Get(name);
}

} // namespace Sdk::AppleSignIn
