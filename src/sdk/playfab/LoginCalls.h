// Logging in, and tying other identities and devices to an account.
#pragma once

#include "sdk/playfab/EconomyCalls.h"
#include "sdk/playfab/PlayerCalls.h"

namespace Sdk::PlayFab {

// Chooses what a login brings back besides the credentials. All flags start off, so a default-made
// value asks for nothing, and a part that was not asked for stays unset in the payload.
struct GetPlayerCombinedInfoRequestParams {
  bool GetUserAccountInfo = false;
  bool GetUserInventory = false;
  bool GetUserVirtualCurrency = false;
  bool GetUserData = false;
  bool GetUserReadOnlyData = false;
  bool GetTitleData = false;
  bool GetPlayerStatistics = false;
  bool GetPlayerProfile = false;
  bool GetCharacterInventories = false;
  bool GetCharacterList = false;

  ENGINE_RECORD(GetUserAccountInfo, GetUserInventory, GetUserVirtualCurrency, GetUserData, GetUserReadOnlyData,
                GetTitleData, GetPlayerStatistics, GetPlayerProfile, GetCharacterInventories, GetCharacterList);
};

// An absent optional means that the part was not supplied, while an empty one means that the
// player has nothing there. The plain maps cannot show that difference: an empty `TitleData` may
// mean either.
struct GetPlayerCombinedInfoResultPayload {
  std::optional<UserAccountInfo> AccountInfo;
  Map<std::string> TitleData;
  std::optional<Map<UserDataRecord>> UserData;
  std::uint32_t UserDataVersion = 0;
  std::uint32_t UserReadOnlyDataVersion = 0;
  std::optional<std::vector<ItemInstance>> UserInventory;
  Map<int> UserVirtualCurrency;
  Map<VirtualCurrencyRechargeTime> UserVirtualCurrencyRechargeTimes;
  std::optional<std::vector<StatisticValue>> PlayerStatistics;

  ENGINE_RECORD(PLAYFAB_OPTIONAL(AccountInfo), TitleData, PLAYFAB_OPTIONAL(UserData), UserDataVersion,
                UserReadOnlyDataVersion, PLAYFAB_OPTIONAL(UserInventory), UserVirtualCurrency,
                UserVirtualCurrencyRechargeTimes, PLAYFAB_OPTIONAL(PlayerStatistics));
};

// Holds the credential for the calls marked `Credential::EntityToken`, and in `Entity` the key
// that object and file requests have to name.
struct EntityTokenResponse {
  std::string EntityToken;
  // The token stops working at this time, so a long session needs a new one before then.
  std::optional<Engine::DateTime> TokenExpiration;
  std::optional<EntityKey> Entity;

  ENGINE_RECORD(EntityToken, PLAYFAB_OPTIONAL(TokenExpiration), PLAYFAB_OPTIONAL(Entity));
};

// Supplies both credentials for later calls: `SessionTicket` for the client endpoints and the
// nested entity token for functions, objects and files.
struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;
  // True when this very login made the account, so it marks a first login and not merely a new
  // device.
  bool NewlyCreated = false;
  std::optional<Engine::DateTime> LastLoginTime;
  std::optional<EntityTokenResponse> EntityToken;
  // Present only if the request carried `InfoRequestParameters`.
  std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload;

  ENGINE_RECORD(PlayFabId, SessionTicket, NewlyCreated, PLAYFAB_OPTIONAL(LastLoginTime), PLAYFAB_OPTIONAL(EntityToken),
                PLAYFAB_OPTIONAL(InfoResultPayload));
};

/// What all logins share. `PlayFabApi` fills in the title id.
struct LoginRequest {
  std::string TitleId;
  // Off by default, so that an unknown identity makes the login fail instead of quietly starting
  // an empty account.
  bool CreateAccount = false;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;

  ENGINE_RECORD(PLAYFAB_REQUIRED(TitleId), CreateAccount, PLAYFAB_OPTIONAL(InfoRequestParameters));
};

// Logins go out with `Credential::None`, because they are what the credentials come from.
struct LoginWithAndroidDeviceIDRequest : LoginRequest {
  static constexpr Endpoint Call{"/Client/LoginWithAndroidDeviceID", Credential::None};
  using Result = LoginResult;

  std::string AndroidDeviceId;
  std::string AndroidDevice;
  std::string OS;

  // Lists only the fields added here; those of `LoginRequest` come in through the base named
  // first.
  ENGINE_DERIVED_RECORD(LoginRequest, AndroidDeviceId, AndroidDevice, OS);
};

struct LoginWithCustomIDRequest : LoginRequest {
  static constexpr Endpoint Call{"/Client/LoginWithCustomID", Credential::None};
  using Result = LoginResult;

  // Chosen by the game, and the account is found by it alone, so it must be unique to the player
  // and stay the same between runs.
  std::string CustomId;

  ENGINE_DERIVED_RECORD(LoginRequest, CustomId);
};

struct LoginWithAppleRequest : LoginRequest {
  static constexpr Endpoint Call{"/Client/LoginWithApple", Credential::None};
  using Result = LoginResult;

  // The signed token from Sign in with Apple, not the user's id. It is short-lived, so get it just
  // before the login.
  std::string IdentityToken;

  ENGINE_DERIVED_RECORD(LoginRequest, PLAYFAB_REQUIRED(IdentityToken));
};

struct LoginWithFacebookRequest : LoginRequest {
  static constexpr Endpoint Call{"/Client/LoginWithFacebook", Credential::None};
  using Result = LoginResult;

  std::string AccessToken;

  ENGINE_DERIVED_RECORD(LoginRequest, AccessToken);
};

// Adds an Apple identity to the player who is already logged in, which is why it needs a session
// ticket where the login needs none.
struct LinkAppleRequest {
  static constexpr Endpoint Call{"/Client/LinkApple", Credential::SessionTicket};
  using Result = EmptyResult;

  std::string IdentityToken{};
  // True moves the identity here even if another account holds it, and that account loses it.
  // Otherwise such a link fails.
  std::optional<bool> ForceLink{};

  ENGINE_RECORD(PLAYFAB_REQUIRED(IdentityToken), PLAYFAB_OPTIONAL(ForceLink));
};

// Takes the same kind of access token as the Facebook login, and `ForceLink` works as it does for
// Apple.
struct LinkFacebookAccountRequest {
  static constexpr Endpoint Call{"/Client/LinkFacebookAccount", Credential::SessionTicket};
  using Result = EmptyResult;

  std::string AccessToken{};
  std::optional<bool> ForceLink{};

  ENGINE_RECORD(AccessToken, PLAYFAB_OPTIONAL(ForceLink));
};

// Ties a push token to the logged-in player. A refreshed token has to be registered again, or
// messages still go to the old one.
struct AndroidDevicePushNotificationRegistrationRequest {
  static constexpr Endpoint Call{"/Client/AndroidDevicePushNotificationRegistration", Credential::SessionTicket};
  using Result = EmptyResult;

  std::string DeviceToken{};

  ENGINE_RECORD(PLAYFAB_REQUIRED(DeviceToken));
};

} // namespace Sdk::PlayFab
