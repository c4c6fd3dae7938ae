// What the session service tells the back end.
#include "minigames/session/MinigameService.h"

#include "backend/ServerService.h"
#include "backend/SwallowedFailure.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/base/Log.h"
#include "events/EventManager.h"
#include "events/StoreEvents.h"

using namespace Engine;

namespace Kivo4 {
namespace {

// Both parameters are taken by value, so they live in the coroutine's frame and remain valid
// across the inventory fetch, after which they are still logged.
Task<> ApplyAnswer(std::string function, Json answer) {
  ServerService::User()->UpdateAllData(answer);
  co_await ServerService::User()->FetchInventory();
  Log::Info("{} Response: {}", function, JsonText(answer));
}

Task<> RefreshRecordsIfPossible() {
  // Settled turns a failed fetch into an Error value. It is logged and goes no further, so a
  // failed refresh does not fail the report that asked for it.
  if (const Error error = co_await ServerService::User()->FetchFastUserDataAsync().Settled())
    Log::Warning("The player's records could not be fetched: {}", error.Message());
}

// The reference points into the settings and is not a copy, so use it at once rather than hold it
// across a wait.
const std::vector<Reward>& ChallengePrize(bool won) {
  const auto& shared = Kivo4ServerSettings::Settings()->Shared;
  return won ? shared.OneVsOneWinnerReward : shared.OneVsOneLoserReward;
}

void ShowChallengePrize(Object* sender, bool won) {
  Nimbrel::Events::EventManager::Fire(
      sender,
      Events::ShowRewardGainedScreenEvent{ChallengePrize(won), won ? "Reward_ChallengeWon" : "Reward_ChallengeLost"});
}

} // namespace

Task<> MinigameService::SendMinigameResultToBackend(std::string, Recap outcomeRecap, EMinigameRating) {
  // No request is made for a single round: the recap is only added to the history, and the other
  // two arguments are ignored.
  outcomesHistory.push_back(std::move(outcomeRecap));
  co_return;
}

// The first call starts the report and stores its task. Later calls get that same task while it is
// valid, so two callers wait for one request instead of sending two.
Task<> MinigameService::SendMinigameSessionToBackend() {
  if (!sessionSent.IsValid())
    sessionSent = ReportSession();
  return sessionSent;
}

// A failure in the request or in applying its answer is swallowed here, so the refresh at the end
// runs in either case.
Task<> MinigameService::ReportSession() {
  try {
    const auto response = co_await ServerService::Execute<MinigameSessionCompleted>(
        {.MinigameSessionCompleted = {playlistMode, SessionAccruedScore()}});
    co_await ApplyAnswer("MinigameSessionCompleted", response.Raw);
  } catch (...) {
    LogSwallowedFailure("MinigameSessionCompleted");
  }
  co_await RefreshRecordsIfPossible();
}

Task<> MinigameService::SendOneVsOneResultToBackend() {
  // Copied before the first wait, so the role sent with the request is also the one used to read
  // the answer, even if the member changes in between.
  const bool isAttacker = userIsAttacker;
  try {
    const auto response = co_await ServerService::Execute<SetOneVsOneState>(
        {.OpponentPlayfabMasterId = opponentPlayfabMasterId,
         .OneVsOneTag = isAttacker ? EOneVsOneRoleTag::Kivo4AttackerTag : EOneVsOneRoleTag::Kivo4DefenderTag,
         .AchievedScore = SessionAccruedScore()});
    if (response.IsRefusal())
      co_return;
    const OneVsOneTagData& scores = response.TagData;
    if (isAttacker) {
      // A friend who answers at once has decided it already, and a lost challenge is paid without a claim.
      if (scores.DefScore > scores.AttScore)
        ShowChallengePrize(this, false);
      co_return;
    }

    // The defender needs strictly more: 7 to 5 is won, 5 to 5 is lost. Either way the matching
    // prize is claimed.
    const bool won = scores.DefScore > scores.AttScore;
    GameLogger::Log(
        fmt::format("User was Defending and {} 1v1 {} : {}", won ? "Won" : "Lost", scores.DefScore, scores.AttScore));
    co_await AwardOneVsOneAward(won);
  } catch (...) {
    LogSwallowedFailure("ChallengeUser");
  }
}

// Called for the defender only, hence the fixed `IsAttacker`. The reward screen appears only when
// the claim is accepted, while the answer is applied for a refusal as well.
Task<> MinigameService::AwardOneVsOneAward(bool isWinner) {
  try {
    const auto response =
        co_await ServerService::Execute<ClaimOneVsOneReward>({.Reward = ChallengePrize(isWinner), .IsAttacker = false});
    if (!response.IsRefusal())
      ShowChallengePrize(this, isWinner);
    co_await ApplyAnswer("ClaimReward", response.Raw);
  } catch (...) {
    LogSwallowedFailure("ClaimOneVsOneReward");
  }
  co_await RefreshRecordsIfPossible();
}

} // namespace Kivo4
