/*
 * Declares the friend features of the PlayFab back end, in which the five calls that change a
 * friendship share one private helper.
 */
#pragma once

#include "backend/interfaces/ISocialInterface.h"
#include "backend/playfab/PlayFabAdapterPart.h"

namespace Kivo4 {

class PlayFabSocialAdapter final : public PlayFabAdapterPart, public Nimbrel::Server::ISocialInterface {
public:
  using Friend = std::shared_ptr<Nimbrel::Server::IFriend>;
  using PlayFabAdapterPart::PlayFabAdapterPart;

  // Calls `consumer` once for each friend, in the order of the answer, until `token` is cancelled.
  Engine::Task<> GetFriends(FriendConsumer consumer, Engine::CancellationToken token) override;
  // Gives null when neither an address nor a display name matches, and throws when cancelled.
  Engine::Task<Friend> SearchForFriend(std::string search, Engine::CancellationToken token) override;
  Engine::Task<> SendFriendRequest(Friend other, Engine::CancellationToken token) override;
  Engine::Task<> AcceptFriendRequst(Friend other, Engine::CancellationToken token) override;
  Engine::Task<> RejectFriendRequest(Friend other, Engine::CancellationToken token) override;
  Engine::Task<> CancelFriendRequest(Friend other, Engine::CancellationToken token) override;
  Engine::Task<> RemoveFriend(Friend other, Engine::CancellationToken token) override;

private:
  // `functionName` is a plain pointer that is read after a wait, so it must outlive the call, as a
  // constant does.
  Engine::Task<> RunFriendFunction(const char* functionName, Friend other, Engine::CancellationToken token);
};

} // namespace Kivo4
