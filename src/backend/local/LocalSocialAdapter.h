/*
 * Implements the social interface without any state: the two queries finish at once with nothing
 * found, and the calls that would alter friendships throw.
 */
#pragma once

#include "backend/interfaces/ISocialInterface.h"

namespace Nimbrel::LocalServer {

/// A back end on which nobody has friends or can make any.
class LocalSocialAdapter final : public Server::ISocialInterface {
  using Token = Engine::CancellationToken;
  using Friend = std::shared_ptr<Server::IFriend>;

public:
  // The consumer is never called; the finished task is the only sign that there are no friends.
  Engine::Task<> GetFriends(FriendConsumer, Token = {}) override { return Engine::CompletedTask(); }
  // A null friend means that there was no match.
  Engine::Task<Friend> SearchForFriend(std::string, Token = {}) override { return Engine::TaskFromResult(Friend()); }

  // This and the four below throw from the call itself, not through the returned task.
  Engine::Task<> SendFriendRequest(Friend, Token = {}) override { throw Engine::NotImplementedException(); }
  Engine::Task<> AcceptFriendRequst(Friend, Token = {}) override { throw Engine::NotImplementedException(); }
  Engine::Task<> RejectFriendRequest(Friend, Token = {}) override { throw Engine::NotImplementedException(); }
  Engine::Task<> CancelFriendRequest(Friend, Token = {}) override { throw Engine::NotImplementedException(); }
  Engine::Task<> RemoveFriend(Friend, Token = {}) override { throw Engine::NotImplementedException(); }
};

} // namespace Nimbrel::LocalServer
