#pragma once

#include "backend/playfab/PlayFabAdapterPart.h"
#include "backend/playfab/PlayFabUser.h"
#include "sdk/playfab/PlayFabApi.h"

namespace Kivo4 {

/// Logs in, keeps the latest login's credentials for every other call, and renews them when they expire.
class PlayFabAuthenticationAdapter final : public PlayFabAdapterPart, public IAuthenticationInterface {
public:
  using PlayFabAdapterPart::PlayFabAdapterPart;

  bool IsLoggedIn() const override { return activeUser != nullptr; }
  std::shared_ptr<IUser> ActiveUser() const override { return ActivePlayFabUser(); }
  std::shared_ptr<PlayFabUser> ActivePlayFabUser() const;

  Login RegisterAsync(std::string email, std::string password, Engine::CancellationToken token) override;
  /// Gives the active user if there is one. Android logs in by the device's id, whatever `userId` is.
  Login LoginAnonymous(std::string userId, bool forceReLogin, Engine::CancellationToken token) override;
  Login LoginFacebook(std::string accessToken, bool createNewAccount, Engine::CancellationToken token) override;
  Engine::Task<AccountLinkResult> LinkFacebookAccount(std::string accessToken, Engine::CancellationToken) override;
  Login LoginApple(std::string identityToken, bool createNewAccount, Engine::CancellationToken token) override;
  Engine::Task<AccountLinkResult> LinkAppleAccount(std::string identityToken, Engine::CancellationToken) override;
  Login LoginAsync(std::string email, std::string password, Engine::CancellationToken token) override;
  Engine::Task<> RegisterPushNotifcations(std::string deviceToken) override;

  /// Once the login has expired, logs in to the same account again or fails.
  Engine::Task<> VerifyLoggedIn();
  /// False when the name was refused.
  Engine::Task<bool> UpdateDisplayName(std::string name);

  /// One object, which each login overwrites.
  static std::shared_ptr<const Sdk::PlayFab::PlayFabAuthenticationContext> PlayFabAuthenticationContext();
  static Sdk::PlayFab::EntityKey PlayerEntity();

private:
  using LoginCall = Engine::Task<Sdk::PlayFab::LoginResult>;

  LoginCall SendDeviceLogin() const;
  template <class Request> Login LoginWithIdentity(Request request, bool createNewAccount);
  LoginCall RepeatLogin();
  std::shared_ptr<IUser> Adopt(const Sdk::PlayFab::LoginResult& result);

  std::shared_ptr<PlayFabUser> activeUser;
  std::optional<Engine::DateTime> loginTokenExpiry;
  /// The id that the device logged in with, for doing so again.
  std::string deviceUserId;
  /// Sends the Apple or Facebook login again, while that is how the player came in.
  Engine::Delegate<LoginCall()> repeatIdentityLogin;
};

} // namespace Kivo4
