/*
 * Stores and reads the Apple identity token and runs the sign-in that produces it. Reading also
 * moves a token left in the preferences into the secret store, so the first call to
 * `IdentityToken` or `LoggedIn` may write to both.
 */
#include "backend/platform/AppleAuthService.h"

#include "engine/storage/Preferences.h"
#include "engine/storage/SecretStore.h"
#include "framework/GameFSM.h"
#include "framework/fsm/StateMachineConstructor.h"
#include "framework/services/DeclareService.h"
#include "sdk/signin/AppleSignIn.h"

namespace Kivo4 {

using namespace Engine;
using namespace Nimbrel::GameFramework;

ENGINE_REGISTER(AppleAuthService, type) {
  type.Base<Nimbrel::BaseBehaviour>().Function("ConstructAppleAuthFsm", &AppleAuthService::ConstructAppleAuthFsm,
                                               FSMContructorAttribute{});
  DeclareService(type);
}

std::optional<std::string> AppleAuthService::IdentityToken() const {
  // Earlier versions of the game kept it in the clear.
  if (Preferences::HasKey(AppleIdKey)) {
    // A token already among the secrets wins over the old copy. Copying comes before deleting, so
    // a stop between the two steps does not lose the token.
    if (!SecretStore::Get(AppleIdKey))
      SecretStore::Set(AppleIdKey, Preferences::GetString(AppleIdKey));
    Preferences::DeleteKey(AppleIdKey);
    Preferences::Save();
  }
  return SecretStore::Get(AppleIdKey);
}

void AppleAuthService::SetIdentityToken(const std::string& token) {
  SecretStore::Set(AppleIdKey, token);
}

bool AppleAuthService::AppleAuthAvailable() const {
  return Sdk::AppleSignIn::IsAvailable();
}

Task<bool> AppleAuthService::SignInWithApple() {
  const std::optional<std::string> token = co_await Sdk::AppleSignIn::SignIn();
  // A sign-in that yields nothing leaves the stored token untouched.
  if (token)
    SetIdentityToken(*token);
  co_return token.has_value();
}

} // namespace Kivo4
