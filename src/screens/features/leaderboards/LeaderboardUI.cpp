/*
 * Shows an event's leaderboard as a fixed podium and cloned rows, plus a row for the player. Show
 * clears the old rows, fetches the entries, fills the places in order and then looks for the
 * player among those same entries. Each row loads its picture on its own, so Show does not wait
 * for them.
 */
#include "screens/features/leaderboards/LeaderboardUI.h"

#include "backend/ServerService.h"
#include "engine/reflect/Register.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "player/LTEService.h"
#include "screens/features/ClonedRows.h"
#include "screens/features/ListStatus.h"
#include "screens/features/leaderboards/LeaderboardEntryUI.h"

using namespace Engine;
using namespace Kivo4::Events;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {
namespace {

// An empty name matches nobody, so a player without a name is not taken for an anonymous entry.
std::optional<LeaderboardEntryUI::Entry> FindByName(const LTEService::Leaderboard& entries, const std::string& name) {
  const auto found = std::ranges::find(entries, name, &LeaderboardEntryUI::Entry::DisplayName);
  return name.empty() || found == entries.end() ? std::nullopt : std::optional(*found);
}

} // namespace

ENGINE_REGISTER(LeaderboardUI, type) {
  type.Base<Component>()
      .Field("container", &LeaderboardUI::container)
      .Field("entriesHolder", &LeaderboardUI::entriesHolder)
      .Field("currentUsersEntry", &LeaderboardUI::currentUsersEntry)
      .Field("firstPlaceEntry", &LeaderboardUI::firstPlaceEntry)
      .Field("secondPlaceEntry", &LeaderboardUI::secondPlaceEntry)
      .Field("thirdPlaceEntry", &LeaderboardUI::thirdPlaceEntry)
      .Field("entryTemplateToClone", &LeaderboardUI::entryTemplateToClone)
      .Field("entryHolder", &LeaderboardUI::entryHolder)
      .Field("firstThreeEntry", &LeaderboardUI::firstThreeEntry)
      .Field("status", &LeaderboardUI::status)
      .Field("entrysToGenerate", &LeaderboardUI::entrysToGenerate)
      .Field("top3Representation", &LeaderboardUI::top3Representation)
      .Method("Hide", &LeaderboardUI::Hide);
}

Task<> LeaderboardUI::Show() {
  container->SetActive(true);
  DestroyClonedRows(*entryHolder);
  // The podium places are not clones and are only hidden, so with two entries the third stays out
  // of sight.
  for (const auto& place : firstThreeEntry)
    place->Owner().SetActive(false);

  const auto events = Service::Get<LTEService>();
  const auto entries = co_await status->Await(events->FetchLTELeaderboard(entrysToGenerate));
  if (!entries)
    co_return;
  for (int index = 0; index < std::min<int>(std::ssize(*entries), entrysToGenerate); ++index) {
    const bool onPodium = index < top3Representation;
    // With top3Representation at 3, indexes 0 to 2 take the fixed places and index 3 becomes a
    // clone named "Highscore-3". firstThreeEntry needs at least that many places.
    const auto row = onPodium ? At(firstThreeEntry, index)
                              : CloneRow(entryTemplateToClone, entryHolder, fmt::format("Highscore-{}", index));
    row->Owner().SetActive(true);
    row->SetupLeaderboardEntry(At(*entries, index), /*randomBeanImage=*/!onPodium).Detach();
  }
  status->ShowEmptyIf(entries->empty());

  const auto user = ServerService::User();
  const auto own = FindByName(*entries, user->DisplayName());
  // Also runs without an entry: a player outside the fetched entries gets a row with no rank.
  currentUsersEntry->SetupPlayerEntry(own).Detach();
  // Sent only when the event is over and the player is among the fetched entries; the position
  // goes out as it came, counted from 0.
  if (own && events->GetEventState() == ELimitedTimeEventState::Expired)
    EventManager::Fire(this, AnalyticsLeaderboardsEndEvent{.Position = own->Position,
                                                           .Score = own->StatValue,
                                                           .CoinAmount = user->Currency().Coins(),
                                                           .GemAmount = user->Currency().Gems(),
                                                           .EnergyAmount = user->CoreData()->CurrentEnergy()});
}

} // namespace Kivo4
