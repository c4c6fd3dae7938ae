/*
 * Fills a leaderboard tab with cloned rows and opens it last, once the entries have come. Old rows
 * go before the fetch starts, and a fetch without a result leaves the tab unopened.
 */
#include "screens/features/leaderboards/GlobalLeaderboardTab.h"

#include "engine/reflect/Register.h"
#include "player/LTEService.h"
#include "screens/features/ClonedRows.h"
#include "screens/features/ListStatus.h"
#include "screens/features/leaderboards/LeaderboardEntryUI.h"

using namespace Engine;

namespace Kivo4 {
namespace {

constexpr int EntriesShown = 10;

} // namespace

ENGINE_REGISTER(GlobalLeaderboardTab, type) {
  type.Base<PanelTab>()
      .Field("entriesHolder", &GlobalLeaderboardTab::entriesHolder)
      .Field("entryToClone", &GlobalLeaderboardTab::entryToClone)
      .Field("status", &GlobalLeaderboardTab::status)
      .Field("top3Representation", &GlobalLeaderboardTab::top3Representation);
}

void GlobalLeaderboardTab::CleanupLeaderboard() {
  DestroyClonedRows(*entriesHolder);
}

Task<> GlobalLeaderboardTab::FetchAndOpen() {
  CleanupLeaderboard();
  const auto entries = co_await status->Await(LTEService()->FetchGlobalLeaderboard(EntriesShown));
  if (!entries)
    co_return;
  for (int index = 0; const auto& entry : *entries) {
    const auto row = CloneRow(entryToClone, entriesHolder, std::to_string(index));
    // The index is raised here, after the row's name has used it. With top3Representation at 3,
    // rows 0 to 2 look up the real bean and rows 3 to 9 get a random one.
    row->SetupLeaderboardEntry(entry, /*randomBeanImage=*/index++ >= top3Representation).Detach();
  }
  status->ShowEmptyIf(entries->empty());
  PanelTab::Open();
}

} // namespace Kivo4
