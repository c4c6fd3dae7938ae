/*
 * Builds a driver whose HTTP transport is a test host, and walks the game to its title, hub and
 * settings by taps. The host needs the driver's clock, so the configure callback makes it and
 * leaves it in a shared slot, from which the constructor takes it once the base is built.
 * StartInHub goes through StartAtTitle, and ChooseLanguage needs the hub on screen.
 */
#include "support/Game.h"

#include "app/GameLaunch.h"
#include "sdk/consent/Consent.h"

using namespace Engine;
using namespace Kivo4;

namespace Testing {

Game::Game(DriverOptions options, Host::Title title, Host::HostSettings hostSettings)
    : Game(std::make_shared<std::shared_ptr<TestHost>>(), std::move(options), std::move(title),
           std::move(hostSettings)) {}

Game::Game(HostSlot slot, DriverOptions options, Host::Title title, Host::HostSettings hostSettings)
    : Driver([&] {
        options.configure = [=, configure = options.configure](ApplicationSettings& settings) mutable {
          hostSettings.clock = settings.clock;
          settings.Options<Sdk::Consent::ConsentOptions>().answer = true;
          // A restart runs this callback again and finds the slot full, so the same host goes on.
          if (!*slot)
            *slot = std::make_shared<TestHost>(hostSettings, title);
          settings.Provide<HttpTransport>(*slot);
          // Runs before the wiring, so WireGame sees what the test changed.
          if (configure)
            configure(settings);
          static_cast<void>(WireGame(settings)); // A transport is provided, so no host is started.
        };
        return options;
      }()),
      host(*slot) {}

void Game::StartAtTitle() {
  StartGame();
  // Either may come first: the form shows only if the test has undone the answer given above.
  WaitUntil([this] { return TryFind("PNL_MainMenu") || TryFind("SimulatedConsent"); }, "the title");
  if (TryFind("SimulatedConsent"))
    Tap("SimulatedConsent/Accept");
  WaitFor("PNL_MainMenu");
  WaitUntilGone("Splash");
}

void Game::StartInHub() {
  StartAtTitle();
  Tap("PNL_MainMenu/Start");
  WaitFor("PNL_HubWorld");
}

void Game::ChooseLanguage(std::string_view name) {
  Tap("Main/Settings");
  Tap("PNL_Settings/Language");
  TapText(name);
  RunFor(0.5);
  // The back key closes a list that is still open before the settings.
  for (int press = 0; press < 2 && TryFind("PNL_Settings"); ++press) {
    Back();
    RunFor(0.5);
  }
  WaitUntilGone("PNL_Settings");
}

} // namespace Testing
