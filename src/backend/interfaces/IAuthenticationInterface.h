/*
 * Describes how a player is logged in, independently of the back end behind it. Each login method
 * delivers the account as an `IUser` once its task ends, while linking an identity reports an
 * `AccountLinkResult` instead of an account. `IsLoggedIn` has to be asked before `ActiveUser`,
 * which has no null result for the case without a login.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "engine/reflect/Enum.h"
#include "engine/tasks/Task.h"

namespace Kivo4 {

/// The account of a login.
class IUser {
public:
  virtual ~IUser() = default;

  virtual std::string UserMasterId() const = 0;
  virtual std::string UserTitleId() const = 0;
  /// Empty until the player has chosen one.
  virtual std::string DisplayName() const = 0;
  /// Whether this very login made the account.
  virtual bool NewlyCreated() const = 0;
  virtual Engine::DateTime Created() const = 0;
};

ENGINE_DEFINE_ENUM(AccountLinkResult, Failed, AccountAlreadyHasLink, Successful, AccountAlreadyClaimed);

class IAuthenticationInterface {
public:
  using Login = Engine::Task<std::shared_ptr<IUser>>;

  virtual ~IAuthenticationInterface() = default;

  // Can turn false for a moment while a login is being renewed, so ask right before `ActiveUser`
  // and don't keep the answer across a wait.
  virtual bool IsLoggedIn() const = 0;
  /// Throws when nobody is logged in.
  virtual std::shared_ptr<IUser> ActiveUser() const = 0;

  // Strings are taken by value here and below, so an implementation written as a coroutine owns
  // them while it waits.
  virtual Login RegisterAsync(std::string email, std::string password, Engine::CancellationToken token = {}) = 0;
  virtual Login LoginAnonymous(std::string userId, bool forceReLogin, Engine::CancellationToken token = {}) = 0;
  virtual Login LoginFacebook(std::string accessToken, bool createNewAccount, Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<AccountLinkResult> LinkFacebookAccount(std::string accessToken,
                                                              Engine::CancellationToken token = {}) = 0;
  virtual Login LoginApple(std::string identityToken, bool createNewAccount, Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<AccountLinkResult> LinkAppleAccount(std::string identityToken,
                                                           Engine::CancellationToken token = {}) = 0;
  virtual Login LoginAsync(std::string email, std::string password, Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<> RegisterPushNotifcations(std::string deviceToken) = 0;
};

} // namespace Kivo4
