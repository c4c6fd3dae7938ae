#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

class LeaderboardEntryUI;
class ListStatus;

/// The event's leaderboard: a podium, a list of the others, and the player's own row.
class LeaderboardUI : public Engine::Component {
public:
  Engine::Task<> Show();
  void Hide() { container->SetActive(false); }
  /// Whether it is on screen.
  bool Enabled() const { return container->ActiveInHierarchy(); }

private:
  Engine::Ref<Engine::GameObject> container;
  Engine::Ref<Engine::GameObject> entriesHolder;
  Engine::Ref<LeaderboardEntryUI> currentUsersEntry;
  Engine::Ref<LeaderboardEntryUI> firstPlaceEntry;
  Engine::Ref<LeaderboardEntryUI> secondPlaceEntry;
  Engine::Ref<LeaderboardEntryUI> thirdPlaceEntry;
  Engine::Ref<LeaderboardEntryUI> entryTemplateToClone;
  Engine::Ref<Engine::GameObject> entryHolder;
  std::vector<Engine::Ref<LeaderboardEntryUI>> firstThreeEntry;
  Engine::Ref<ListStatus> status;
  int entrysToGenerate = 50;
  int top3Representation = 3;

  ENGINE_TYPE(LeaderboardUI);
};

} // namespace Kivo4
