#pragma once

#include "support/Driver.h"
#include "support/TestHost.h"

namespace Testing {

/// The whole game on its real content, against a host in memory.
///
///     Game game;
///     game.host->PrepareNextAccount({.coins = 5000});
///     game.StartInHub();
class Game : public Driver {
public:
  explicit Game(DriverOptions options = {}, Kivo4::Host::Title title = GameTitle(),
                Kivo4::Host::HostSettings hostSettings = {});

  /// Accepts the consent form on the way, if a test has left it unanswered.
  void StartAtTitle();
  void StartInHub();
  /// From the hub, as a player does: picks the language by its name in the settings' list, and closes them.
  void ChooseLanguage(std::string_view name);

  /// It shares the driver's clock, and outlasts a `Restart`.
  const std::shared_ptr<TestHost> host;

private:
  using HostSlot = std::shared_ptr<std::shared_ptr<TestHost>>;
  Game(HostSlot slot, DriverOptions options, Kivo4::Host::Title title, Kivo4::Host::HostSettings hostSettings);
};

} // namespace Testing
