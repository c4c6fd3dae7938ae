#pragma once

#include "minigames/session/MinigameService.h"
#include "support/OnlineGame.h"
#include "ui/panels/UIPanelService.h"

#include <gmock/gmock.h>

namespace Testing {

/// One real screen over the player's services, without the hub. A session can start, but no round does: each playlist
/// holds three empty minigames named after it, such as "OneVsOne1".
class ScreenTest : public OnlineGame {
public:
  explicit ScreenTest(std::string panelKey, AccountSetup account = {.name = "Alice#111"},
                      Kivo4::Host::Title title = GameTitle());

  void Relaunch();
  /// As a popup, and for long enough to fill its lists.
  void Open(const Nimbrel::UIPanels::PanelID& id);
  /// The host runs this function, but the client hears a refusal.
  void Refuse(std::string function);
  int CallsOf(const std::string& name) const { return static_cast<int>(std::ranges::count(host->calls, name)); }

  Kivo4::MinigameService& Session() const;
  /// Records a won round of the session's next minigame, and gives that one's id.
  std::string WinRound(int score);

  /// What the screen was closed with; empty while it is open.
  std::string result;
  /// The title of each reward popup that was asked for.
  std::vector<std::string> rewardsShown;

private:
  void StartServices();
  template <class Event> void NoteRewards();

  std::vector<std::string> minigameIds;
};

} // namespace Testing
