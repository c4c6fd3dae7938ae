#pragma once

#include "backend/interfaces/IAuthenticationInterface.h"
#include "sdk/playfab/LoginCalls.h"

namespace Kivo4 {

/// An account, with everything that its login delivered and without its credentials.
class PlayFabUser final : public IUser {
public:
  /// Throws for an answer without an entity or without the account's title info.
  explicit PlayFabUser(const Sdk::PlayFab::LoginResult& result);

  std::string UserMasterId() const override { return userMasterId; }
  std::string UserTitleId() const override { return userTitleId; }
  std::string DisplayName() const override { return displayName; }
  bool NewlyCreated() const override { return newlyCreated; }
  Engine::DateTime Created() const override { return created; }
  const Sdk::PlayFab::GetPlayerCombinedInfoResultPayload& PlayFabLoginResponse() const { return loginResponse; }

  void SetDisplayName(std::string value) { displayName = std::move(value); }

private:
  std::string userMasterId;
  std::string userTitleId;
  std::string displayName;
  bool newlyCreated;
  Engine::DateTime created;
  Sdk::PlayFab::GetPlayerCombinedInfoResultPayload loginResponse;
};

} // namespace Kivo4
