#pragma once

#include "backend/interfaces/IAuthenticationInterface.h"

namespace Nimbrel::LocalServer {

/// An anonymous account's folder is named by its id, and an e-mail account's by the hashes of address and password.
/// That keeps accounts apart on one machine and is no protection.
class LocalAuthenticationAdapter final : public Kivo4::IAuthenticationInterface {
  using Token = Engine::CancellationToken;
  using Link = Engine::Task<Kivo4::AccountLinkResult>;

public:
  explicit LocalAuthenticationAdapter(float simulatedDelay) : simulatedDelay(simulatedDelay) {}

  /// The same on every device and run.
  static std::uint32_t GetStableHashCode(std::string_view text);

  bool IsLoggedIn() const override;
  std::shared_ptr<Kivo4::IUser> ActiveUser() const override;

  Login RegisterAsync(std::string email, std::string password, Token token = {}) override;
  Login LoginAnonymous(std::string userId, bool forceReLogin, Token token = {}) override;
  Login LoginAsync(std::string email, std::string password, Token token = {}) override;
  Engine::Task<> RegisterPushNotifcations(std::string) override { return Engine::CompletedTask(); }

  Login LoginFacebook(std::string, bool, Token = {}) override { throw Engine::NotImplementedException(); }
  Link LinkFacebookAccount(std::string, Token = {}) override { throw Engine::NotImplementedException(); }
  Login LoginApple(std::string, bool, Token = {}) override { throw Engine::NotImplementedException(); }
  Link LinkAppleAccount(std::string, Token = {}) override { throw Engine::NotImplementedException(); }

private:
  float simulatedDelay;
};

} // namespace Nimbrel::LocalServer
