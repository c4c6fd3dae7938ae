/*
 * Keeps a player's results for each minigame and derives the totals from them on request, so no
 * stored sum can fall out of step with the records.
 */
#pragma once

#include "engine/reflect/Record.h"

namespace Kivo4 {

// `Null` is -1 and the starting value of a record, which makes it distinct from `None`, which is
// 0.
enum class EMinigameRating { Null = -1, None, Fair, Unfair };
ENGINE_ENUM(EMinigameRating, Null, None, Fair, Unfair);

struct UserMinigameRecord {
  std::string MinigameId;
  int WonCount = 0;
  int LostCount = 0;
  int PositiveRatingsCount = 0;
  int NegativeRatingsCount = 0;
  EMinigameRating LatestRating = EMinigameRating::Null;

  int CompletedCount() const { return WonCount + LostCount; }

  ENGINE_RECORD(MinigameId, WonCount, LostCount, PositiveRatingsCount, NegativeRatingsCount, LatestRating);
};

struct UserMinigamesData {
  std::string ServerErrorMessage;
  std::string LastMinigameSession;
  std::vector<UserMinigameRecord> UserMinigameRecords;

  int TotalWonCount() const { return Total(&UserMinigameRecord::WonCount); }
  int TotalLostCount() const { return Total(&UserMinigameRecord::LostCount); }
  int TotalCompletedCount() const { return TotalWonCount() + TotalLostCount(); }

  ENGINE_RECORD(ServerErrorMessage, LastMinigameSession, UserMinigameRecords);

private:
  // The caller chooses the counter through a member pointer. Records with 3 and 2 wins give 5, and
  // no records give 0.
  int Total(int UserMinigameRecord::* count) const {
    int total = 0;
    for (const UserMinigameRecord& record : UserMinigameRecords)
      total += record.*count;
    return total;
  }
};

} // namespace Kivo4
