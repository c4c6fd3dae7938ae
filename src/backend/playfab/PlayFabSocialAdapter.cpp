/*
 * Reads the player's friend list, searches for accounts and changes friendships. Reading and
 * searching ask the client API directly and wrap each account found in a `PlayFabFriend`. The
 * changes are made by server functions instead, all of them through `RunFriendFunction`, which
 * supplies the same two arguments each time.
 */
#include "backend/playfab/PlayFabSocialAdapter.h"

#include "backend/playfab/PlayFabRecords.h"
#include "backend/playfab/PlayFabServerAdapter.h"

namespace Kivo4 {

using namespace Engine;
using namespace Sdk::PlayFab;

namespace {

// A null result means that no account matches; other errors are thrown. Cancellation is checked
// before the answer is looked at, so a cancelled search throws even if the account was found.
Task<PlayFabSocialAdapter::Friend> FindAccount(GetAccountInfoRequest request, CancellationToken token) {
  const auto answer = co_await PlayFabServerAdapter::ClientAPI().Call(std::move(request));
  if (token.IsCancelled())
    throw InvalidOperationException("Task canceled");
  // A text that cannot be an address, or a name, is refused as a bad parameter; no account has it either way.
  if (answer.Error && (answer.Error->Error == PlayFabErrorCode::AccountNotFound ||
                       answer.Error->Error == PlayFabErrorCode::InvalidParams))
    co_return nullptr;
  PlayFabServerAdapter::VerifyPlayFabError(answer, true);
  if (answer.Result->AccountInfo.PlayFabId.empty())
    co_return nullptr;
  co_return std::make_shared<PlayFabFriend>(answer.Result->AccountInfo);
}

} // namespace

// Cancellation ends this quietly, unlike a search, and an error in an answer that arrives after it
// is dropped.
Task<> PlayFabSocialAdapter::GetFriends(FriendConsumer consumer, CancellationToken token) {
  const auto answer = co_await PlayFabServerAdapter::ClientAPI().Call(
      GetFriendsListRequest{.IncludeFacebookFriends = true, .IncludeSteamFriends = false});
  if (token.IsCancelled())
    co_return;
  PlayFabServerAdapter::VerifyPlayFabError(answer, true);
  // Each friend is handed over only when the consumer has finished with the one before, so
  // cancelling during the second of five leaves three undelivered.
  for (const FriendInfo& info : answer.Result->Friends) {
    co_await consumer(std::make_shared<PlayFabFriend>(info));
    if (token.IsCancelled())
      break;
  }
}

Task<PlayFabSocialAdapter::Friend> PlayFabSocialAdapter::SearchForFriend(std::string search, CancellationToken token) {
  co_await serverAdapter.VerifyLoggedIn();
  // The text is tried as an e-mail address first. The second call, by display name, is made only
  // if that finds nobody.
  if (const Friend byAddress = co_await FindAccount({.Email = search}, token))
    co_return byAddress;
  co_return co_await FindAccount({.TitleDisplayName = search}, token);
}

Task<> PlayFabSocialAdapter::SendFriendRequest(Friend other, CancellationToken token) {
  return RunFriendFunction(InternalCloudScriptFunctions::SendFriendRequest, other, token);
}

Task<> PlayFabSocialAdapter::AcceptFriendRequst(Friend other, CancellationToken token) {
  return RunFriendFunction(InternalCloudScriptFunctions::AcceptFriendRequest, other, token);
}

Task<> PlayFabSocialAdapter::RejectFriendRequest(Friend other, CancellationToken token) {
  return RunFriendFunction(InternalCloudScriptFunctions::RejectFriendRequest, other, token);
}

Task<> PlayFabSocialAdapter::CancelFriendRequest(Friend other, CancellationToken token) {
  return RunFriendFunction(InternalCloudScriptFunctions::CancelFriendRequest, other, token);
}

Task<> PlayFabSocialAdapter::RemoveFriend(Friend other, CancellationToken token) {
  return RunFriendFunction(InternalCloudScriptFunctions::RemoveFriend, other, token);
}

// `other` must not be null. The function's result is dropped, so success shows only in the absence
// of an exception.
Task<> PlayFabSocialAdapter::RunFriendFunction(const char* functionName, Friend other, CancellationToken token) {
  co_await serverAdapter.VerifyLoggedIn();
  const Json arguments = {{"friendId", other->Id()}, {"settingsVersion", serverAdapter.ServerSettingsVersion()}};
  co_await serverAdapter.ServerScript().ExecuteFunctionAsync(functionName, arguments, {}, token);
}

} // namespace Kivo4
