/*
 * Logs the player in by device, Apple or Facebook and keeps what later calls need. The login
 * routes go through SendLogin and then Adopt, which makes the active user, notes when the entity
 * token expires and overwrites the application-wide credentials. A login asked for by the caller
 * also settles how to come back: repeatIdentityLogin is set after an identity login and empty
 * after a device login. VerifyLoggedIn relies on that choice, so it must change together with the
 * adopted login. The cancellation tokens are ignored throughout.
 */
#include "backend/playfab/PlayFabAuthenticationAdapter.h"

#include "backend/playfab/PlayFabServerAdapter.h"
#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "framework/NbLog.h"

namespace Kivo4 {

using namespace Engine;
using namespace Sdk::PlayFab;
namespace NbLog = Nimbrel::NbLog;

namespace {

// Held for the whole application and not per adapter, so the static getters work without one. The
// context is allocated once and later assigned in place: whoever holds the pointer sees the new
// credentials after a renewal, which replacing the pointer would break.
struct LatestLogin {
  std::shared_ptr<PlayFabAuthenticationContext> context = std::make_shared<PlayFabAuthenticationContext>();
  EntityKey entity;
};
AppStatic<LatestLogin> latestLogin;

/// Asks for all that start-up needs in the same answer.
template <class Request> Task<LoginResult> SendLogin(Request request, bool createAccount, bool logError) {
  request.CreateAccount = createAccount;
  request.InfoRequestParameters = {.GetUserAccountInfo = true,
                                   .GetUserInventory = true,
                                   .GetUserVirtualCurrency = true,
                                   .GetUserData = true,
                                   .GetTitleData = true,
                                   .GetPlayerStatistics = true};
  const auto answer = co_await PlayFabServerAdapter::ClientAPI().Call(std::move(request));
  // The next line dereferences Result, so an error answer must not get past this check.
  PlayFabServerAdapter::VerifyPlayFabError(answer, logError);
  co_return *answer.Result;
}

} // namespace

std::shared_ptr<PlayFabUser> PlayFabAuthenticationAdapter::ActivePlayFabUser() const {
  // Throws where IsLoggedIn would give false, and ActiveUser behaves the same, so callers never
  // get a null user from either.
  if (!activeUser)
    throw InvalidOperationException("No user is currently logged in");
  return activeUser;
}

IAuthenticationInterface::Login PlayFabAuthenticationAdapter::RegisterAsync(std::string, std::string,
                                                                            CancellationToken) {
  throw NotImplementedException();
}

IAuthenticationInterface::Login PlayFabAuthenticationAdapter::LoginAsync(std::string, std::string, CancellationToken) {
  throw NotImplementedException();
}

IAuthenticationInterface::Login PlayFabAuthenticationAdapter::LoginAnonymous(std::string userId, bool,
                                                                             CancellationToken) {
  // An active user is returned even when a new login is asked for. The id is stored before
  // SendDeviceLogin, which reads it now and at a renewal, and the identity login is forgotten only
  // once the device login has succeeded.
  if (activeUser)
    co_return activeUser;
  deviceUserId = std::move(userId);
  const auto user = Adopt(co_await SendDeviceLogin());
  repeatIdentityLogin = nullptr;
  co_return user;
}

PlayFabAuthenticationAdapter::LoginCall PlayFabAuthenticationAdapter::SendDeviceLogin() const {
  LoginCall call;
  if (!Platform::IsMobile()) {
    const std::string customId = deviceUserId.empty() ? "Standalone-" + DeviceUniqueIdentifier() : deviceUserId;
    call = SendLogin(LoginWithCustomIDRequest{.CustomId = customId}, true, true);
  } else if (Platform::Current() == RuntimePlatform::Android) {
    call = SendLogin(LoginWithAndroidDeviceIDRequest{.AndroidDeviceId = DeviceUniqueIdentifier(),
                                                     .AndroidDevice = Platform::DeviceModel(),
                                                     .OS = Platform::OperatingSystem()},
                     true, true);
  } else if (Platform::Current() == RuntimePlatform::IOS) {
    throw InvalidOperationException("PlayFab anonymous login result is null");
  } else {
    throw InvalidOperationException("Unsupported mobile platform: " + EnumName(Platform::Current()));
  }
  LoginResult result = co_await call;
  Log::Info("user account has been created");
  co_return result;
}

template <class Request>
IAuthenticationInterface::Login PlayFabAuthenticationAdapter::LoginWithIdentity(Request request,
                                                                                bool createNewAccount) {
  const auto user = Adopt(co_await SendLogin(request, createNewAccount, false));
  // Works on its own copy of the request and never creates an account, so a renewal cannot bring
  // the player into a fresh, empty one by this route.
  repeatIdentityLogin = [request] { return SendLogin(request, false, false); };
  co_return user;
}

IAuthenticationInterface::Login PlayFabAuthenticationAdapter::LoginFacebook(std::string accessToken,
                                                                            bool createNewAccount, CancellationToken) {
  return LoginWithIdentity(LoginWithFacebookRequest{.AccessToken = std::move(accessToken)}, createNewAccount);
}

IAuthenticationInterface::Login PlayFabAuthenticationAdapter::LoginApple(std::string identityToken,
                                                                         bool createNewAccount, CancellationToken) {
  return LoginWithIdentity(LoginWithAppleRequest{.IdentityToken = std::move(identityToken)}, createNewAccount);
}

std::shared_ptr<IUser> PlayFabAuthenticationAdapter::Adopt(const LoginResult& result) {
  activeUser = std::make_shared<PlayFabUser>(result);
  loginTokenExpiry = result.EntityToken->TokenExpiration;
  *latestLogin->context = Sdk::PlayFab::PlayFabAuthenticationContext(result);
  latestLogin->entity = *result.EntityToken->Entity;
  return activeUser;
}

Task<> PlayFabAuthenticationAdapter::VerifyLoggedIn() {
  // No expiry means that nobody has logged in yet. A login that expires at 12:00:00 still counts
  // at that moment and is renewed from the next instant on.
  if (!loginTokenExpiry || serverAdapter.ServerTimeUTCNow() <= *loginTokenExpiry)
    co_return;
  NbLog::Log("User login expired, re-logging in", "PlayFabAuthenticationAdapter");
  // IsLoggedIn gives false from here until the new login is adopted. If that fails, the old expiry
  // stays, so the next call tries again.
  activeUser.reset();
  Adopt(co_await RepeatLogin());
}

PlayFabAuthenticationAdapter::LoginCall PlayFabAuthenticationAdapter::RepeatLogin() {
  if (!repeatIdentityLogin)
    co_return co_await SendDeviceLogin();

  // Copied before the first wait, because any login adopted meanwhile overwrites the shared
  // context.
  const std::string player = latestLogin->context->PlayFabId;
  const LoginCall byIdentity = repeatIdentityLogin();
  const Error refusal = co_await byIdentity.Settled();
  if (!refusal)
    co_return byIdentity.Result();

  // An identity token expires too. The device serves instead if the identity was linked to the device's own account.
  LoginResult byDevice = co_await SendDeviceLogin();
  // Another account is turned down before Adopt sees it, so the stored credentials stay as they
  // were, and the caller gets the identity's error and not a silent change of player.
  if (byDevice.PlayFabId != player)
    refusal.Throw();
  co_return byDevice;
}

Task<AccountLinkResult> PlayFabAuthenticationAdapter::LinkAppleAccount(std::string identityToken, CancellationToken) {
  const auto answer = co_await PlayFabServerAdapter::ClientAPI().Call(LinkAppleRequest{.IdentityToken = identityToken});
  if (!answer.Error)
    co_return AccountLinkResult::Successful;
  // An error answer becomes a result here and is not thrown. LinkFacebookAccount does so only for
  // AccountAlreadyLinked and hands the rest to VerifyPlayFabError.
  switch (answer.Error->Error) {
  case PlayFabErrorCode::AccountAlreadyLinked: co_return AccountLinkResult::AccountAlreadyHasLink;
  case PlayFabErrorCode::LinkedIdentifierAlreadyClaimed: co_return AccountLinkResult::AccountAlreadyClaimed;
  default: co_return AccountLinkResult::Failed;
  }
}

Task<AccountLinkResult> PlayFabAuthenticationAdapter::LinkFacebookAccount(std::string accessToken, CancellationToken) {
  const auto answer =
      co_await PlayFabServerAdapter::ClientAPI().Call(LinkFacebookAccountRequest{.AccessToken = accessToken});
  if (answer.Error && answer.Error->Error == PlayFabErrorCode::AccountAlreadyLinked)
    co_return AccountLinkResult::AccountAlreadyHasLink;
  PlayFabServerAdapter::VerifyPlayFabError(answer, true);
  co_return AccountLinkResult::Successful;
}

Task<> PlayFabAuthenticationAdapter::RegisterPushNotifcations(std::string deviceToken) {
  co_await CallPlayFab(AndroidDevicePushNotificationRegistrationRequest{.DeviceToken = deviceToken});
}

Task<bool> PlayFabAuthenticationAdapter::UpdateDisplayName(std::string name) {
  // If the login cannot be renewed, the call below is refused in its turn.
  co_await VerifyLoggedIn().Settled();
  const auto answer =
      co_await PlayFabServerAdapter::ClientAPI().Call(UpdateUserTitleDisplayNameRequest{.DisplayName = name});
  if (answer.Error)
    co_return false;
  // A failed renewal leaves no active user, so there may be no local name to update.
  if (activeUser)
    activeUser->SetDisplayName(name);
  co_return true;
}

std::shared_ptr<const PlayFabAuthenticationContext> PlayFabAuthenticationAdapter::PlayFabAuthenticationContext() {
  return latestLogin->context;
}

EntityKey PlayFabAuthenticationAdapter::PlayerEntity() {
  return latestLogin->entity;
}

} // namespace Kivo4
