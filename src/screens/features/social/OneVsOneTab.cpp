/*
 * Builds the list of running challenges by joining two fetches: the accepted friends and the
 * active challenges, matched by the opponent's id. A refresh clears the old rows, waits under the
 * status display, then clones the template for each match and binds it. Init has to hide the
 * template before the tab is seen.
 */
#include "screens/features/social/OneVsOneTab.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"
#include "player/SocialService.h"
#include "screens/features/ClonedRows.h"
#include "screens/features/ListStatus.h"
#include "screens/features/social/OneVsOneEntryUI.h"
#include "screens/features/social/PNL_Social.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {
namespace {

// The inner optional is empty when the challenges could not be had, which is kept apart from an
// empty list.
struct FriendsAndChallenges {
  SocialService::Friends friends;
  std::optional<SocialService::Challenges> challenges;
};

Task<FriendsAndChallenges> FetchFriendsAndChallenges() {
  const auto social = Service::Get<SocialService>();
  const auto friends = SocialService::FilterFriends(co_await social->GetAllFriends(), EFriendTag::Accepting);
  const auto challenges = co_await social->GetAllActiveOneOnOnes();
  co_return {friends, challenges};
}

} // namespace

ENGINE_REGISTER(OneVsOneTab, type) {
  type.Base<Component>()
      .Field("oneVsOneListHolder", &OneVsOneTab::oneVsOneListHolder)
      .Field("oneVsOneEntryTemplate", &OneVsOneTab::oneVsOneEntryTemplate)
      .Field("status", &OneVsOneTab::status);
}

void OneVsOneTab::Init() {
  oneVsOneEntryTemplate->Owner().SetActive(false);
}

Task<> OneVsOneTab::Show() {
  // Does nothing for a player without a name, but the tab is activated even so.
  co_await RefreshOneVsOneList();
  Owner().SetActive(true);
}

Task<> OneVsOneTab::RefreshOneVsOneList() {
  if (!PNL_Social::UserHasName())
    co_return;
  ClearOneVsOneList();
  const auto fetched = co_await status->Await(FetchFriendsAndChallenges());
  if (!fetched)
    co_return;
  // Two levels of failure: the fetch as a whole gave nothing above, or only the challenges are
  // absent here, in which case this code reports it itself.
  if (!fetched->challenges)
    co_return status->ShowFailure();

  bool empty = true;
  for (const auto& [opponentId, challenge] : *fetched->challenges) {
    // Challenges against someone who is no longer an accepted friend are skipped and do not count
    // towards a filled list.
    const auto opponent = std::ranges::find(fetched->friends, opponentId, &Sdk::PlayFab::FriendInfo::FriendPlayFabId);
    if (opponent == fetched->friends.end())
      continue;
    const auto row = CloneRow(oneVsOneEntryTemplate, oneVsOneListHolder, opponent->TitleDisplayName);
    row->Bind(*opponent, challenge);
    // Putting each new row first reverses the order: challenges A, B, C are shown as C, B, A.
    row->Owner().SetAsFirstSibling();
    Log::Info("Found active challenge versus {}", opponent->TitleDisplayName);
    empty = false;
  }
  status->ShowEmptyIf(empty);
}

void OneVsOneTab::ClearOneVsOneList() {
  DestroyClonedRows(*oneVsOneListHolder);
}

} // namespace Kivo4
