#pragma once

#include "engine/reflect/Enum.h"

namespace Kivo4 {

/// The part of the tutorial that a player meets next. The numbers are stored as the player's `NextFTUEStep`.
enum class FTUESectionId {
  WorldHudIntro = 0,
  MinigameRoundOne = 3,
  WorldHudUnlockEnvironment = 5,
  MinigameRoundTwo = 8,
  WorldHudPlayEvent = 10,
  WorldHudPlayEventNonActive = 11,
  MinigameRoundThree = 13,
  WorldHudFriendsMenu = 15,
  WorldHudLeaderboardMenu = 20,
  WorldHudBeanCollectionButtonPress = 25,
  WorldHudBeanCollectionAutomatic = 30,
  WorldHudDailyRewards = 35,
  FTUECompleted = 99
};
ENGINE_ENUM(FTUESectionId, WorldHudIntro, MinigameRoundOne, WorldHudUnlockEnvironment, MinigameRoundTwo,
            WorldHudPlayEvent, WorldHudPlayEventNonActive, MinigameRoundThree, WorldHudFriendsMenu,
            WorldHudLeaderboardMenu, WorldHudBeanCollectionButtonPress, WorldHudBeanCollectionAutomatic,
            WorldHudDailyRewards, FTUECompleted);

/// Whether a lost life can be saved or bought back at this stored step. The guided sessions keep such offers away.
constexpr bool TutorialAllowsSecondChances(int nextStep) {
  using enum FTUESectionId;
  const auto section = static_cast<FTUESectionId>(nextStep);
  return section == FTUECompleted || section == MinigameRoundTwo || section == WorldHudUnlockEnvironment;
}

} // namespace Kivo4
