// A player's account, data, statistics and friends, and what the title tells every player.
#pragma once

#include "sdk/playfab/Wire.h"

namespace Sdk::PlayFab {

struct UserAppleIdInfo {
  std::string AppleSubjectId;

  ENGINE_RECORD(AppleSubjectId);
};

// Shared by `UserAccountInfo` and `FriendInfo`, so a change here alters both answers.
struct UserFacebookInfo {
  std::string FacebookId;

  ENGINE_RECORD(FacebookId);
};

struct UserTitleInfo {
  std::optional<std::string> DisplayName;
  Engine::DateTime Created;
  std::optional<Engine::DateTime> FirstLogin;
  std::optional<Engine::DateTime> LastLogin;
  // When it is present it must carry an `Id`, because `EntityKey` refuses a record without one.
  std::optional<EntityKey> TitlePlayerAccount;

  ENGINE_RECORD(PLAYFAB_OPTIONAL(DisplayName), Created, PLAYFAB_OPTIONAL(FirstLogin), PLAYFAB_OPTIONAL(LastLogin),
                PLAYFAB_OPTIONAL(TitlePlayerAccount));
};

struct UserAccountInfo {
  std::string PlayFabId;
  Engine::DateTime Created;
  std::optional<std::string> Username;
  std::optional<UserAppleIdInfo> AppleAccountInfo;
  std::optional<UserFacebookInfo> FacebookInfo;
  std::optional<UserTitleInfo> TitleInfo;

  ENGINE_RECORD(PlayFabId, Created, PLAYFAB_OPTIONAL(Username), PLAYFAB_OPTIONAL(AppleAccountInfo),
                PLAYFAB_OPTIONAL(FacebookInfo), PLAYFAB_OPTIONAL(TitleInfo));
};

struct UserDataRecord {
  // Plain text, whatever the title stored in it; a number or JSON has to be parsed by the reader.
  std::string Value;
  Engine::DateTime LastUpdated;
  std::optional<std::string> Permission;

  ENGINE_RECORD(Value, LastUpdated, PLAYFAB_OPTIONAL(Permission));
};

struct StatisticValue {
  std::string StatisticName;
  int Value = 0;
  // Unsigned here, while `GetLeaderboardResult::Version` is an `int`, so comparing the two mixes
  // signedness.
  std::uint32_t Version = 0;

  ENGINE_RECORD(StatisticName, Value, Version);
};

struct PlayerProfileModel {
  std::string PlayerId;
  std::optional<std::string> DisplayName;

  ENGINE_RECORD(PlayerId, PLAYFAB_OPTIONAL(DisplayName));
};

// Goes inside a request to ask for parts of `PlayerProfileModel`. The flag is a plain field, so
// constraints that leave it at its default still say false to the service.
struct PlayerProfileViewConstraints {
  bool ShowDisplayName = false;

  ENGINE_RECORD(ShowDisplayName);
};

struct FriendInfo {
  std::string FriendPlayFabId;
  std::string TitleDisplayName;
  std::optional<std::string> Username;
  std::vector<std::string> Tags;
  // Stays empty unless the answer brings a profile, so test it before reading a name from it.
  std::optional<PlayerProfileModel> Profile;
  std::optional<UserFacebookInfo> FacebookInfo;

  ENGINE_RECORD(FriendPlayFabId, TitleDisplayName, PLAYFAB_OPTIONAL(Username), Tags, PLAYFAB_OPTIONAL(Profile),
                PLAYFAB_OPTIONAL(FacebookInfo));
};

/// Positions count from 0.
struct PlayerLeaderboardEntry {
  std::string PlayFabId;
  std::string DisplayName;
  // The first place has position 0, so a rank shown to players is `Position + 1`: position 9 is
  // rank 10.
  int Position = 0;
  int StatValue = 0;
  std::optional<PlayerProfileModel> Profile;

  ENGINE_RECORD(PlayFabId, DisplayName, Position, StatValue, PLAYFAB_OPTIONAL(Profile));
};

struct GetTimeResult {
  Engine::DateTime Time;

  // Required, so an answer without a time is refused instead of passing off a default date as the
  // server's clock.
  ENGINE_RECORD(PLAYFAB_REQUIRED(Time));
};

struct GetTimeRequest {
  // `PlayFabApi::Call` takes the path and the credential from here. `SessionTicket` makes `Send`
  // put the login's ticket into the `X-Authorization` header; an api object without a context
  // sends no such header. `Result` below picks the type that the answer's data is read into.
  static constexpr Endpoint Call{"/Client/GetTime", Credential::SessionTicket};
  using Result = GetTimeResult;

  // The call has no parameters, but the request is still turned into JSON, so it needs a record
  // even without fields.
  ENGINE_RECORD();
};

struct GetTitleDataResult {
  Map<std::string> Data;

  ENGINE_RECORD(Data);
};

struct GetTitleDataRequest {
  static constexpr Endpoint Call{"/Client/GetTitleData", Credential::SessionTicket};
  using Result = GetTitleDataResult;

  // Without a value the field is left out of the request, which asks for all keys. An empty list
  // is a value and is sent as one.
  std::optional<std::vector<std::string>> Keys{};

  ENGINE_RECORD(PLAYFAB_OPTIONAL(Keys));
};

struct GetAccountInfoResult {
  UserAccountInfo AccountInfo;

  ENGINE_RECORD(AccountInfo);
};

/// Names the account in one of four ways.
struct GetAccountInfoRequest {
  static constexpr Endpoint Call{"/Client/GetAccountInfo", Credential::SessionTicket};
  using Result = GetAccountInfoResult;

  // Each of these that has a value is sent, so set the one to search by and leave the others
  // empty.
  std::optional<std::string> PlayFabId{};
  std::optional<std::string> Email{};
  std::optional<std::string> Username{};
  std::optional<std::string> TitleDisplayName{};

  ENGINE_RECORD(PLAYFAB_OPTIONAL(PlayFabId), PLAYFAB_OPTIONAL(Email), PLAYFAB_OPTIONAL(Username),
                PLAYFAB_OPTIONAL(TitleDisplayName));
};

struct UpdateUserTitleDisplayNameResult {
  // The name as the service answers it; show this one rather than the text that was sent.
  std::string DisplayName;

  ENGINE_RECORD(DisplayName);
};

struct UpdateUserTitleDisplayNameRequest {
  static constexpr Endpoint Call{"/Client/UpdateUserTitleDisplayName", Credential::SessionTicket};
  using Result = UpdateUserTitleDisplayNameResult;

  std::string DisplayName{};

  ENGINE_RECORD(PLAYFAB_REQUIRED(DisplayName));
};

struct GetUserDataResult {
  // Keyed by the names of the entries. A key that has no entry is simply absent, so look it up
  // before use.
  Map<UserDataRecord> Data;
  std::uint32_t DataVersion = 0;

  ENGINE_RECORD(Data, DataVersion);
};

struct GetUserDataRequest {
  static constexpr Endpoint Call{"/Client/GetUserData", Credential::SessionTicket};
  using Result = GetUserDataResult;

  std::optional<std::vector<std::string>> Keys{};
  // Left out, the request concerns the player who is logged in.
  std::optional<std::string> PlayFabId{};

  ENGINE_RECORD(PLAYFAB_OPTIONAL(Keys), PLAYFAB_OPTIONAL(PlayFabId));
};

struct GetPlayerStatisticsResult {
  std::vector<StatisticValue> Statistics;

  ENGINE_RECORD(Statistics);
};

struct GetPlayerStatisticsRequest {
  static constexpr Endpoint Call{"/Client/GetPlayerStatistics", Credential::SessionTicket};
  using Result = GetPlayerStatisticsResult;

  // Filters by name in the way that `Keys` does for data: no value leaves the filter out.
  std::optional<std::vector<std::string>> StatisticNames{};

  ENGINE_RECORD(PLAYFAB_OPTIONAL(StatisticNames));
};

struct GetFriendsListResult {
  std::vector<FriendInfo> Friends;

  ENGINE_RECORD(Friends);
};

struct GetFriendsListRequest {
  static constexpr Endpoint Call{"/Client/GetFriendsList", Credential::SessionTicket};
  using Result = GetFriendsListResult;

  // Three states: no value leaves the choice to the service, while true and false are both sent.
  std::optional<bool> IncludeFacebookFriends{};
  std::optional<bool> IncludeSteamFriends{};
  // Set `ShowDisplayName` in it to have names in each friend's `Profile`.
  std::optional<PlayerProfileViewConstraints> ProfileConstraints{};

  ENGINE_RECORD(PLAYFAB_OPTIONAL(IncludeFacebookFriends), PLAYFAB_OPTIONAL(IncludeSteamFriends),
                PLAYFAB_OPTIONAL(ProfileConstraints));
};

struct GetLeaderboardResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;
  int Version = 0;
  // Has no value for a leaderboard that does not reset on a schedule.
  std::optional<Engine::DateTime> NextReset;

  ENGINE_RECORD(Leaderboard, Version, PLAYFAB_OPTIONAL(NextReset));
};

struct GetLeaderboardRequest {
  static constexpr Endpoint Call{"/Client/GetLeaderboard", Credential::SessionTicket};
  using Result = GetLeaderboardResult;

  std::string StatisticName{};
  // Counts from 0 like `PlayerLeaderboardEntry::Position`: a start of 10 with a `MaxResultsCount`
  // of 5 asks for positions 10 to 14, which are ranks 11 to 15.
  int StartPosition = 0;
  std::optional<int> MaxResultsCount{};

  ENGINE_RECORD(PLAYFAB_REQUIRED(StatisticName), PLAYFAB_REQUIRED(StartPosition), PLAYFAB_OPTIONAL(MaxResultsCount));
};

} // namespace Sdk::PlayFab
