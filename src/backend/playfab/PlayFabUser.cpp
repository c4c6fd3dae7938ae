/*
 * Turns a login answer into an account record. The nested optional parts are checked from the
 * outside in before they are read, so an incomplete answer throws and leaves no half-filled user.
 */
#include "backend/playfab/PlayFabUser.h"

namespace Kivo4 {

using namespace Engine;

PlayFabUser::PlayFabUser(const Sdk::PlayFab::LoginResult& result)
    : userMasterId(result.PlayFabId), newlyCreated(result.NewlyCreated) {
  if (!result.EntityToken)
    throw InvalidOperationException("PlaayFab anonymous login result.EntityToken is null");
  if (!result.EntityToken->Entity)
    throw InvalidOperationException("PlaayFab anonymous login result.EntityToken.Entity is null");
  if (!result.InfoResultPayload || !result.InfoResultPayload->AccountInfo)
    throw InvalidOperationException("PlayFab anonymous login account info is null");
  const auto& titleInfo = result.InfoResultPayload->AccountInfo->TitleInfo;
  if (!titleInfo)
    throw InvalidOperationException("PlayFab anonymous login account info.TitleInfo is null");

  // This id comes from the entity, whereas `userMasterId` is the PlayFab id of the account.
  userTitleId = result.EntityToken->Entity->Id;
  // An account that has not chosen a name gets an empty one.
  displayName = titleInfo->DisplayName.value_or("");
  created = titleInfo->Created;
  loginResponse = *result.InfoResultPayload;
}

} // namespace Kivo4
