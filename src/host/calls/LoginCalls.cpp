/*
 * Signs players in and ties sign-ins to accounts. A login or link request is turned into an
 * Identity, which keeps only a hash of the secret and checks it on construction; LogIn or Link
 * then works from that. Both look up the current owner in the logins table first, and GiveTo
 * writes the row. LogIn goes on to open or mend the account, issue two passes that share an
 * expiry, and attach the player data the client asked for.
 */
#include "sdk/playfab/LoginCalls.h"
#include "engine/base/Strings.h"
#include "host/calls/CallTable.h"
#include "host/calls/PlayerInfo.h"
#include "host/rules/Accounts.h"
#include "host/rules/Growth.h"
#include "host/store/Inventory.h"
#include "host/store/Passes.h"

namespace Kivo4::Host {

using namespace PlayFab;

namespace {

/// One way into an account.
struct Identity {
  // Building an Identity is also its validation: a blank secret, or an Apple or Facebook sign-in
  // while acceptUnverifiedSignIn is off, throws before any query is made.
  Identity(const Context& context, std::string_view provider, const std::string& secret)
      : provider(provider), hash(HashOf(secret)) {
    if (Engine::IsBlank(secret))
      throw CallError(ErrorCode::InvalidParams, "The login's id is empty");
    if ((provider == Provider::Apple || provider == Provider::Facebook) && !context.settings.acceptUnverifiedSignIn)
      throw CallError(ErrorCode::APINotEnabledForGameClientAccess, "This host cannot verify that sign-in");
  }

  // Empty when no account has this login, which LogIn takes as the cue to make one or refuse.
  std::optional<std::string> Owner(const Context& context) const {
    return context.database.First<std::string>("SELECT player FROM logins WHERE provider = ? AND hash = ?", provider,
                                               hash);
  }

  /// Takes it from whoever had it, and replaces the player's own of this provider.
  void GiveTo(const Player& player) const {
    // The values go in by position, so their order must match the columns of the logins table.
    player.context.database.Run("INSERT OR REPLACE INTO logins VALUES (?, ?, ?)", provider, hash, player.id);
  }

  // A view, not a copy. It stays valid because the callers here pass the constants of the Provider
  // namespace.
  std::string_view provider;
  std::string hash;
};

// Fills in only the parts that the request's flags ask for; the rest of the payload stays at its
// defaults.
GetPlayerCombinedInfoResultPayload Payload(const Player& player, const GetPlayerCombinedInfoRequestParams& wanted) {
  GetPlayerCombinedInfoResultPayload payload;
  if (wanted.GetUserAccountInfo)
    payload.AccountInfo = OwnAccountInfo(player);
  if (wanted.GetTitleData)
    payload.TitleData = player.context.title.Data(player.context.now);
  if (wanted.GetUserData) {
    // One read serves both fields, so the version belongs to the data sent with it.
    GetUserDataResult data = UserDataOf(player);
    payload.UserData = std::move(data.Data);
    payload.UserDataVersion = data.DataVersion;
  }
  if (wanted.GetUserInventory)
    payload.UserInventory = Inventory(player).Items();
  if (wanted.GetUserVirtualCurrency)
    payload.UserVirtualCurrency = Inventory(player).Balances();
  if (wanted.GetPlayerStatistics)
    payload.PlayerStatistics = StatisticsOf(player);
  return payload;
}

// The order of steps matters here: the refusals come before OpenAccount, so a refused login leaves
// no new account behind.
LoginResult LogIn(const Context& context, const LoginRequest& request, const Identity& identity) {
  if (!Engine::EqualsIgnoreCase(request.TitleId, context.settings.titleId))
    throw CallError(ErrorCode::InvalidTitleId, "This host serves another title");
  const auto owner = identity.Owner(context);
  // A login refused for the account it would make spends nothing of its address's rates.
  const bool makesAccount = !owner && request.CreateAccount;
  if (makesAccount)
    context.growth.RequireRoom(context, 0, "new accounts");
  context.growth.AdmitLogin(context, makesAccount);
  // Comes after AdmitLogin, so a login that matches no account goes through admission like the
  // others.
  if (!owner && !request.CreateAccount)
    throw CallError(ErrorCode::AccountNotFound, "No account has this login");

  // With an owner, the existing account is used and then mended. Without one, a fresh account is
  // opened and must be given this identity, or the next login could not find it.
  const Player player = owner ? Player(context, *owner) : OpenAccount(context);
  if (owner)
    MendAccount(player);
  else
    identity.GiveTo(player);

  const Engine::DateTime expires = context.now + context.settings.tokenLife;
  // Room is made for both kinds before either pass is issued, using the same limit for each kind.
  for (const PassKind kind : {PassKind::SessionTicket, PassKind::EntityToken})
    MakeRoomForPass(player, kind, context.settings.growth.livePassesPerAccount);
  // LastLoginOf has to run before the UPDATE below, so that LastLoginTime tells of the login
  // before this one.
  LoginResult result{
      .PlayFabId = player.id,
      .SessionTicket = IssuePass(player, PassKind::SessionTicket, expires),
      .NewlyCreated = !owner,
      .LastLoginTime = LastLoginOf(player),
      .EntityToken = EntityTokenResponse{IssuePass(player, PassKind::EntityToken, expires), expires, EntityOf(player)}};
  context.database.Run("UPDATE players SET last_login = ? WHERE id = ?", context.now.Ticks(), player.id);
  // Built after the UPDATE, so the account info in the payload already gives the current login as
  // its LastLogin, unlike LastLoginTime above.
  if (request.InfoRequestParameters)
    result.InfoResultPayload = Payload(player, *request.InfoRequestParameters);
  return result;
}

// Without force, a sign-in held by another account is refused, and so is a second one of the same
// provider. Linking a sign-in that the player already holds passes the first check and fails the
// second. With force, neither check applies and GiveTo replaces what stands in the way.
EmptyResult Link(const Player& player, const Identity& identity, bool force) {
  const auto owner = identity.Owner(player.context);
  if (owner && owner != player.id && !force)
    throw CallError(ErrorCode::LinkedIdentifierAlreadyClaimed, "Another account has this sign-in");
  if (!force && player.context.database.First<int>("SELECT 1 FROM logins WHERE player = ? AND provider = ?", player.id,
                                                   identity.provider))
    throw CallError(ErrorCode::AccountAlreadyLinked, "The account has such a sign-in already");
  identity.GiveTo(player);
  return {};
}

LoginResult LoginWithAndroidDeviceID(const Context& context, const LoginWithAndroidDeviceIDRequest& request) {
  // The Identity is built before LogIn starts, so an empty id is reported ahead of a wrong title.
  return LogIn(context, request, {context, Provider::Android, request.AndroidDeviceId});
}

LoginResult LoginWithCustomID(const Context& context, const LoginWithCustomIDRequest& request) {
  return LogIn(context, request, {context, Provider::Custom, request.CustomId});
}

LoginResult LoginWithApple(const Context& context, const LoginWithAppleRequest& request) {
  return LogIn(context, request, {context, Provider::Apple, request.IdentityToken});
}

LoginResult LoginWithFacebook(const Context& context, const LoginWithFacebookRequest& request) {
  return LogIn(context, request, {context, Provider::Facebook, request.AccessToken});
}

EmptyResult LinkApple(const Player& player, const LinkAppleRequest& request) {
  // A request that leaves ForceLink out is treated as not forced.
  return Link(player, {player.context, Provider::Apple, request.IdentityToken}, request.ForceLink.value_or(false));
}

EmptyResult LinkFacebookAccount(const Player& player, const LinkFacebookAccountRequest& request) {
  return Link(player, {player.context, Provider::Facebook, request.AccessToken}, request.ForceLink.value_or(false));
}

/// The host sends no push messages, so it has no reason to keep the token.
EmptyResult RegisterForPush(const Player&, const AndroidDevicePushNotificationRegistrationRequest&) {
  return {};
}

const CallTable calls(LoginWithAndroidDeviceID, LoginWithCustomID, LoginWithApple, LoginWithFacebook, LinkApple,
                      LinkFacebookAccount, RegisterForPush);

} // namespace

} // namespace Kivo4::Host
