/*
 * Describes the calls made around minigames: reporting one finished game, reporting a finished
 * session, claiming rewards and resetting the LTE data. The two plain records,
 * `MinigameSessionFinished` and `MinigameOutcome`, are payloads nested whole inside their
 * requests. A completed minigame is answered with the player's core and minigame data, while the
 * other calls answer with a single flag.
 */
#pragma once

#include "backend/models/Reward.h"
#include "backend/models/UserCoreData.h"
#include "backend/models/UserMinigamesData.h"
#include "backend/models/functions/ServerFunction.h"

namespace Kivo4 {

// Null is -1, so Default is 0, OneVsOne 1 and LTE 2. A mode inserted before the end would renumber
// those after it.
enum class EPlaylistModes { Null = -1, Default, OneVsOne, LTE };
// A new mode has to be listed here as well as in the enum.
ENGINE_ENUM(EPlaylistModes, Null, Default, OneVsOne, LTE);

struct MinigameSessionFinished {
  EPlaylistModes PlaylistMode = EPlaylistModes::Null;
  int TotalSessionScore = 0;

  ENGINE_RECORD(PlaylistMode, TotalSessionScore);
};

struct MinigameOutcome {
  std::string MinigameId;
  bool Won = false;
  EMinigameRating Rating = EMinigameRating::Null;
  Engine::DateTime TimeUTC;
  int ModifierCoinsGained = 0;
  int MinigameScore = 0;

  ENGINE_RECORD(MinigameId, Won, Rating, TimeUTC, ModifierCoinsGained, MinigameScore);
};

struct MinigameSessionCompleted : ServerFunction<MinigameSessionCompleted> {
  static constexpr const char* FunctionName = "MinigameSessionCompleted";
  struct Request : AzureRequestCommon {
    MinigameSessionFinished MinigameSessionCompleted;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, MinigameSessionCompleted);
  };
  struct Response : AzureResponseCommon {
    bool PlayerDataUpdated = false;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, PlayerDataUpdated);
  };
};

struct MinigameCompleted : ServerFunction<MinigameCompleted> {
  static constexpr const char* FunctionName = "MinigameCompleted";
  struct Request : AzureRequestCommon {
    // The type is qualified because the member bears the same name; C++ does not let an
    // unqualified name change its meaning inside a class.
    Kivo4::MinigameOutcome MinigameOutcome;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, MinigameOutcome);
  };
  struct Response : AzureResponseCommon {
    UserCoreData CoreData;
    UserMinigamesData MinigamesData;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, CoreData, MinigamesData);
  };
};

struct ClaimReward : ServerFunction<ClaimReward> {
  static constexpr const char* FunctionName = "ClaimReward";
  struct Request : AzureRequestCommon {
    // One claim can carry several rewards. The element type is qualified for the same reason as in
    // `MinigameCompleted`.
    std::vector<Kivo4::Reward> Reward;
    bool IsLTE = false;
    bool IsTopThreeCheck = false;
    bool PlayerWasTopThree = false;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, Reward, IsLTE, IsTopThreeCheck, PlayerWasTopThree);
  };
  struct Response : AzureResponseCommon {
    bool RewardGranted = false;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, RewardGranted);
  };
};

struct TryResetLTEData : ServerFunction<TryResetLTEData> {
  static constexpr const char* FunctionName = "TryResetLTEData";
  struct Request : AzureRequestCommon {
    std::string CurrentLTEName;
    bool IsInLTEWarmup = false;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, CurrentLTEName, IsInLTEWarmup);
  };
  struct Response : AzureResponseCommon {
    bool DataReset = false;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, DataReset);
  };
};

} // namespace Kivo4
