#pragma once

#include "engine/net/HttpTransport.h"
#include "engine/scene/Application.h"

#include <future>
#include <string>

namespace Kivo4 {

/// What the player chooses about the services around the game. Set through `ApplicationSettings::Options`.
struct LaunchOptions {
  /// A PlayFab address; empty is the embedded host.
  std::string server;
  std::string titleId = "A1B2C";
  /// Gives every account of the embedded host a developer's rights.
  bool allowDevelopers = false;
};

/// Hands the settings what the game needs beyond the engine. The program and the journeys both go through this.
/// Unless a server is named or a transport has been provided, it starts the embedded host on the data folder and the
/// clock of the settings, on a thread of its own, and answers with the transport to it: provide that to the
/// application before the game starts. Getting it throws if the host could not be started.
[[nodiscard]] std::future<std::shared_ptr<Engine::HttpTransport>> WireGame(Engine::ApplicationSettings& settings);

/// Loads the first scene into the running application.
void StartGame();

} // namespace Kivo4
