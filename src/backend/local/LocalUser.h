#pragma once

#include "backend/interfaces/IAuthenticationInterface.h"

namespace Nimbrel::LocalServer {

/// An account, which is a folder of the same name as its id.
class LocalUser final : public Kivo4::IUser {
public:
  LocalUser(std::string userId, bool newlyCreated) : userId(std::move(userId)), newlyCreated(newlyCreated) {}

  std::string UserMasterId() const override { return userId; }
  std::string UserTitleId() const override { return userId; }
  std::string DisplayName() const override { return {}; }
  bool NewlyCreated() const override { return newlyCreated; }
  void SetNewlyCreated(bool value) { newlyCreated = value; }
  /// No creation time is kept.
  Engine::DateTime Created() const override { return Engine::DateTime::UtcNow(); }

private:
  std::string userId;
  bool newlyCreated;
};

} // namespace Nimbrel::LocalServer
