/*
 * Works out which phase the limited-time event is in, fetches its leaderboards and claims its
 * rewards. State queries start from LTE(), which asks ServerService for the active event each
 * time. Both claims send a ClaimReward request, pass the raw answer through ApplyClaim to update
 * user data and inventory, and finish with a fetch of the user's records even after a failure. At
 * start-up and on each refetch, ShouldResetLTEData clears progress left from another event.
 */
#include "player/LTEService.h"

#include "backend/ServerService.h"
#include "backend/SwallowedFailure.h"
#include "backend/playfab/CallAsPlayer.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/base/Log.h"
#include "events/EventManager.h"
#include "events/StoreEvents.h"
#include "framework/services/DeclareService.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"

using namespace Engine;
using namespace Kivo4::Events;
using namespace Nimbrel::GameFramework;
using Nimbrel::Events::EventManager;

namespace Kivo4 {
namespace {

// The statistic is taken by value because a coroutine may still be running after the caller's
// string is gone; its own copy lives in the coroutine frame.
Task<LTEService::Leaderboard> FetchLeaderboard(std::string statistic, int entriesCount) {
  const Sdk::PlayFab::GetLeaderboardRequest request{.StatisticName = statistic, .MaxResultsCount = entriesCount};
  const auto answer = co_await CallAsPlayer(request);
  PlayFabServerAdapter::VerifyPlayFabError(answer, true);
  co_return answer.Result->Leaderboard;
}

Task<> ApplyClaim(Json answer) {
  ServerService::User()->UpdateAllData(answer);
  co_await ServerService::User()->FetchInventory();
  Log::Info("ClaimReward Response: {}", JsonText(answer));
}

} // namespace

ENGINE_REGISTER(LTEService, type) {
  type.Base<Component>();
  DeclareService(type).DependsOn<ServerService>();
}

Task<> LTEService::InitEssentials() {
  // The first reset check finishes before the refetch handler is registered, so the handler cannot
  // start a second check while this one is waiting.
  co_await ShouldResetLTEData();
  ServerService::AddOnReFetch({this, &LTEService::OnReFetch});
}

Task<> LTEService::OnReFetch() {
  Log::Info("LTEService@ Invoking OnReFetch delegate");
  return ShouldResetLTEData();
}

std::shared_ptr<LimitedTimeEventSettings> LTEService::LTE() const {
  return ServerService::ActiveLTE();
}

// The order of the tests matters. GetIsLTEInWarmup has no upper end and stays true during and
// after the event, so the end and the start must be checked first. Example with a start on Friday
// at noon and a warm-up of -24 hours: Thursday 13:00 is ComingSoon, Friday 12:01 is Playable, and
// from the end time itself onwards it is Expired. At exactly noon on Friday it is still
// ComingSoon, because the start test is strict.
ELimitedTimeEventState LTEService::GetEventState() const {
  const auto event = LTE();
  if (!event)
    return ELimitedTimeEventState::Null;
  const DateTime now = DateTime::UtcNow();
  if (now >= event->EndDateTimeUTC.GetAsSystemDateTime())
    return ELimitedTimeEventState::Expired;
  if (now > event->StartDateTimeUTC.GetAsSystemDateTime())
    return ELimitedTimeEventState::Playable;
  return GetIsLTEInWarmup() ? ELimitedTimeEventState::ComingSoon : ELimitedTimeEventState::Expired;
}

bool LTEService::GetIsLTEInWarmup() const {
  Log::Info("Checking if LTE is currently in warmup mode");
  const auto event = LTE();
  const bool warmingUp =
      event && event->StartDateTimeUTC.GetAsSystemDateTime().AddHours(event->LTEWarmUpPeriod) <= DateTime::UtcNow();
  Log::Info(warmingUp ? "Is in warmup" : "Is not in warmup");
  return warmingUp;
}

std::shared_ptr<MGPlaylistSettings> LTEService::GetEventPlaylist() const {
  const auto event = LTE();
  if (!event)
    return nullptr;
  const std::string fallback = At(Kivo4ServerSettings::Settings()->Shared.MinigamesPlaylistSettings, 0)->PlaylistId;
  // An event without its own playlist id uses the first playlist in the shared settings. If that
  // id is empty too, the loop matches nothing and the result is null.
  const std::string& id = event->PlaylistId.empty() ? fallback : event->PlaylistId;
  for (const auto& playlist : Service::Get<MinigameService>()->GetAllPlaylists())
    if (!id.empty() && playlist->PlaylistId == id)
      return playlist;
  return nullptr;
}

Task<LTEService::Leaderboard> LTEService::FetchGlobalLeaderboard(int entriesCount) const {
  return FetchLeaderboard(PlayFabKeys::StatisticKey_GlobalHighScore, entriesCount);
}

Task<LTEService::Leaderboard> LTEService::FetchLTELeaderboard(int entriesCount) const {
  return FetchLeaderboard(PlayFabKeys::StatisticKey_LimitedTimeEvents, entriesCount);
}

Task<bool> LTEService::WasPlayerTopThree() const {
  const Leaderboard top = co_await FetchLTELeaderboard(topThreeRepresentation);
  const std::string& name = ServerService::User()->DisplayName();
  // The leaderboard is cut to three entries, so finding the name in it at all is enough. An empty
  // name is ruled out first, so it cannot match an entry that has no name.
  co_return !name.empty() && std::ranges::count(top, name, &Leaderboard::value_type::DisplayName) > 0;
}

Task<> LTEService::GrantPlayerLTEBaseReward() {
  try {
    // The pointer is held across the wait, so the reward shown is the one requested even if the
    // active event changes meanwhile. Without an event, only the fetch at the end runs.
    if (const auto event = LTE()) {
      ClaimReward::Request request;
      request.Reward = event->Reward;
      request.IsLTE = true;
      const auto response = co_await ServerService::Execute<ClaimReward>(request);
      // A back end that does not say that it granted has granted nothing.
      if (!response.IsRefusal() && response.RewardGranted)
        EventManager::Fire(this, ShowRewardGainedScreenEvent{event->Reward, "Reward_Event"});
      co_await ApplyClaim(response.Raw);
    }
  } catch (...) {
    LogSwallowedFailure("ClaimReward");
  }
  Log::Info("Fetching data from the LTE service grant player reward");
  co_await ServerService::User()->FetchFastUserDataAsync();
}

void LTEService::TryClaimTopThreeReward() {
  if (GetEventState() == ELimitedTimeEventState::Expired &&
      !ServerService::User()->CoreData()->LTETopThreeRewardClaimed)
    ClaimTopThreeReward().Detach();
}

Task<> LTEService::ClaimTopThreeReward() {
  try {
    ClaimReward::Request request;
    // LTE() is dereferenced without a test here. The caller has just seen the state Expired, which
    // GetEventState returns only when there is an event.
    request.Reward = {LTE()->BackupReward};
    request.IsLTE = request.IsTopThreeCheck = true;
    request.PlayerWasTopThree = co_await WasPlayerTopThree();
    const auto response = co_await ServerService::Execute<ClaimReward>(request);
    co_await ApplyClaim(response.Raw);
    // Fired after ApplyClaim, so user data and inventory are already updated when the reward
    // screen is asked for.
    if (response.RewardGranted)
      EventManager::Fire(this, ShowRewardGainedScreenEvent{request.Reward, "Reward_EventTopThree"});
  } catch (...) {
    LogSwallowedFailure("ClaimReward");
  }
  Log::Info("Fetching data from the LTE service claim reward");
  co_await ServerService::User()->FetchFastUserDataAsync();
}

Task<> LTEService::ShouldResetLTEData() {
  try {
    const auto event = LTE();
    if (!event)
      co_return;
    if (GetIsLTEInWarmup())
      Log::Info("LTE WE NEED TO RESET THE PLAYERS DATA NOW!!!!");

    const auto core = ServerService::User()->CoreData();
    // The stored name alone decides. With "A" stored and "B" active, score and both claim flags
    // are cleared and "B" is saved; the next call finds equal names and leaves early, so progress
    // in the running event survives later refetches.
    if (core->RecentLTEName == event->EventNameLocId)
      co_return;
    core->TotalLTEScore = 0;
    core->LTEBaseRewardClaimed = core->LTETopThreeRewardClaimed = false;
    core->RecentLTEName = event->EventNameLocId;
    co_await ServerService::User()->SaveCoreDataAsync("Updated LTE data");
  } catch (...) {
    LogSwallowedFailure("ShouldResetLTEData");
  }
}

} // namespace Kivo4
