#pragma once

#include "backend/ServerService.h"
#include "framework/services/ServiceTypeSearcher.h"
#include "support/Driver.h"
#include "support/TestHost.h"

namespace Testing {

/// The server service and the services that a test names, against a host in memory and without the game's screens.
/// Its popups are bare: each is an object named after its id ("ErrorRetry", "Default"), with a button "OK".
///
///     OnlineGame game;
///     game.host->PrepareNextAccount({.coins = 5000});
///     game.Start({&TypeOf<WorldService>()});
class OnlineGame : public Driver {
public:
  explicit OnlineGame(DriverOptions options = {}, Kivo4::Host::HostSettings hostSettings = {},
                      Kivo4::Host::Title title = GameTitle());

  /// A component among `services` is made from the template of its name.
  Engine::Task<> BeginStart(const Nimbrel::GameFramework::TypeList& services = {});
  void Start(const Nimbrel::GameFramework::TypeList& services = {}) { Await(BeginStart(services)); }

  /// Gives the host's answers to the call of that name to `edit`, which changes their "data" on the way.
  void EditAnswers(std::string name, std::function<void(Engine::Json&)> edit);

  /// It shares the driver's clock, and outlasts a `Restart`.
  const std::shared_ptr<TestHost> host;
  /// The keys of real screens to start as well. They lie below the bare popups.
  std::vector<std::string> panels;

private:
  using HostSlot = std::shared_ptr<std::shared_ptr<TestHost>>;

  OnlineGame(HostSlot slot, DriverOptions options, Kivo4::Host::HostSettings hostSettings, Kivo4::Host::Title title);
};

} // namespace Testing
