#pragma once

#include "engine/base/Json.h"
#include "engine/reflect/Enum.h"
#include "engine/tasks/Task.h"

namespace Nimbrel::Server {

/// A pending request is one that the player sent.
ENGINE_DEFINE_ENUM(FriendStatus, NotFriends, ConfirmedFriend, RequestPending, RequestReceived);

class IFriend {
public:
  virtual ~IFriend() = default;

  virtual const std::string& Id() const = 0;
  virtual const std::string& DisplayName() const = 0;
  virtual FriendStatus Status() const = 0;
  /// Always an object.
  virtual const Engine::Json& CustomData() const = 0;
};

class ISocialInterface {
public:
  using FriendConsumer = Engine::Delegate<Engine::Task<>(std::shared_ptr<IFriend>)>;

  virtual ~ISocialInterface() = default;

  /// Streams the friends to `consumer`, waiting for it to take each. Cancelling ends the stream quietly.
  virtual Engine::Task<> GetFriends(FriendConsumer consumer, Engine::CancellationToken token = {}) = 0;
  /// By e-mail address, else by display name; null when no account matches.
  virtual Engine::Task<std::shared_ptr<IFriend>> SearchForFriend(std::string search,
                                                                 Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<> SendFriendRequest(std::shared_ptr<IFriend> other, Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<> AcceptFriendRequst(std::shared_ptr<IFriend> other, Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<> RejectFriendRequest(std::shared_ptr<IFriend> other, Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<> CancelFriendRequest(std::shared_ptr<IFriend> other, Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<> RemoveFriend(std::shared_ptr<IFriend> other, Engine::CancellationToken token = {}) = 0;
};

} // namespace Nimbrel::Server
