// A minigame session and its rounds. The first three records lose all their listeners whenever a round unloads, so
// those subscribe again for each round.
#pragma once

#include <string>

#include "engine/base/Math.h"

namespace Kivo4::Events {

struct MinigameStateChangedEvent {
  std::string EnteredState; ///< "Load" (first round only), "Intro", "Play", "Outro" or "Unload".
};
struct MinigamePauseToggleEvent {
  bool MinigamePaused = false;
};
/// The outro has played to its end.
struct MinigamePlayableDirectorEndedEvent {};

struct MinigameSessionStartedEvent {};
struct MinigameSessionEndedEvent {};
struct MinigameModifierActivatedEvent {};
struct MinigameFinalScoreScreenPresentedEvent {};
struct SpawnBeanLivesEvent {};
struct ContinueMinigameFlowNoLifePopup {};
struct ShowNoMoreLivesScreenEvent {};

struct LTERoundEndedEvent {
  int TotalPointToFake = 0; ///< The score of the run just left.
};

struct MinigameInputEvent {
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };

  float TimeOfInput = 0;
  Engine::Vec2 TouchPosition{};
  Phase TouchPhase = Phase::Began;
};

} // namespace Kivo4::Events
