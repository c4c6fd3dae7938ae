#pragma once

#include "framework/services/IService.h"
#include "ui/helpers/BaseBehaviour.h"

namespace Nimbrel::GameFramework {
class StateMachineConstructor;
}

namespace Kivo4 {

/// Keeps the player's Apple identity token among the device's secrets, for the server service to log in or link with.
/// Android offers no sign-in, so there only a token from earlier is used.
class AppleAuthService : public Nimbrel::BaseBehaviour,
                         public Nimbrel::GameFramework::IServiceAsync,
                         public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  static constexpr const char* AppleIdKey = "AppleIdKey";

  /// None on a fresh install, and empty after signing out.
  std::optional<std::string> IdentityToken() const;
  void SetIdentityToken(const std::string& token);
  bool LoggedIn() const { return !IdentityToken().value_or("").empty(); }

  bool AppleAuthAvailable() const;
  /// False when it is not available or the player declines.
  Engine::Task<bool> SignInWithApple();
  void SignOutWithApple() { SetIdentityToken(""); }

  Engine::Task<> InitEssentials() override { return Engine::CompletedTask(); }
  std::string EssentialsLoadingMessage() const override { return "Catching apples..."; }
  std::string FinalLoadingMessage() const override { return EssentialsLoadingMessage(); }

private:
  static void ConstructAppleAuthFsm(Nimbrel::GameFramework::StateMachineConstructor&) {}

  ENGINE_TYPE(AppleAuthService);
};

} // namespace Kivo4
