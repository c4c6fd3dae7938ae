#pragma once

#include "engine/base/Clock.h"
#include "engine/base/TimeSpan.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace Kivo4::Host {

struct HostSettings {
  /// Where the database lives. Without one, all is forgotten when the host ends.
  std::filesystem::path dataFolder;
  std::string titleId = "A1B2C";
  std::shared_ptr<Engine::Clock> clock = std::make_shared<Engine::SystemClock>();
  Engine::TimeSpan tokenLife{24, 0, 0};

  /// Every account may become a developer; otherwise only those whose PlayFab id is in `developers`.
  bool allowDevelopers = false;
  std::set<std::string> developers;

  /// Apple and Facebook tokens cannot be verified, so only a host that no other machine reaches should accept them.
  bool acceptUnverifiedSignIn = false;
};

} // namespace Kivo4::Host
