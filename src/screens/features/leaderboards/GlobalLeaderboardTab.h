#pragma once

#include "screens/hub/debug/PanelTab.h"

namespace Kivo4 {

class LeaderboardEntryUI;
class ListStatus;

/// The ten best scores of all time.
class GlobalLeaderboardTab : public PanelTab {
public:
  /// It appears once the scores have come.
  void Open() override { FetchAndOpen().Detach(); }
  void CleanupLeaderboard();

private:
  Engine::Task<> FetchAndOpen();

  Engine::Ref<Engine::GameObject> entriesHolder;
  Engine::Ref<LeaderboardEntryUI> entryToClone;
  Engine::Ref<ListStatus> status;
  /// So many rows show their player's real bean.
  int top3Representation = 3;

  ENGINE_TYPE(GlobalLeaderboardTab);
};

} // namespace Kivo4
