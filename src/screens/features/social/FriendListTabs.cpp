/*
 * Fills a tab with one row for each friend list entry that has one of the tags the tab lists. Each
 * showing clears the old rows, fetches the list and clones the template again, then hands the same
 * list to the panel for its incoming requests.
 */
#include "screens/features/social/FriendListTabs.h"

#include "engine/reflect/Register.h"
#include "framework/services/Service.h"
#include "player/SocialService.h"
#include "screens/features/ClonedRows.h"
#include "screens/features/ListStatus.h"
#include "screens/features/social/FriendEntryUI.h"
#include "screens/features/social/PNL_Social.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(FriendListTab, type) {
  type.Base<Component>()
      .Field("friendsListHolder", &FriendListTab::friendsListHolder)
      .Field("friendEntryTemplate", &FriendListTab::friendEntryTemplate)
      .Field("status", &FriendListTab::status);
}

ENGINE_REGISTER(FriendsTab, type) {
  type.Base<FriendListTab>();
}

ENGINE_REGISTER(FriendRequestsTab, type) {
  type.Base<FriendListTab>();
}

void FriendListTab::Init() {
  // The template is only a pattern to clone and must not appear as a row itself.
  friendEntryTemplate->Owner().SetActive(false);
}

void FriendListTab::Hide() {
  status->Clear();
  Owner().SetActive(false);
}

Task<bool> FriendListTab::RefreshFriendsPanel() {
  // Without a name there is nothing to list, yet true is returned so that FriendsTab still
  // appears.
  if (!PNL_Social::UserHasName())
    co_return true;
  ClearFriendsList();
  const auto friends = co_await status->Await(Service::Get<SocialService>()->GetAllFriends());
  if (!friends)
    co_return false;

  bool empty = true;
  for (const EFriendTag tag : ListedTags())
    for (const auto& entry : SocialService::FilterFriends(*friends, tag)) {
      const auto row = CloneRow(friendEntryTemplate, friendsListHolder, entry.TitleDisplayName);
      row->Bind(entry, tag).Detach();
      // Each new row goes to the top, so the tag listed last ends up highest: Requesting, then
      // Receiving puts outgoing requests above incoming ones.
      row->Owner().SetAsFirstSibling();
      empty = false;
    }
  status->ShowEmptyIf(empty);
  PNL_Social::Get()->ShowIncomingRequests(*friends);
  co_return true;
}

void FriendListTab::ClearFriendsList() {
  DestroyClonedRows(*friendsListHolder);
}

Task<> FriendsTab::Show() {
  // An overtaken refresh must not activate the tab, since it may have been hidden meanwhile.
  if (co_await RefreshFriendsPanel())
    Owner().SetActive(true);
}

Task<> FriendRequestsTab::Show() {
  Owner().SetActive(true);
  co_await RefreshFriendsPanel();
}

} // namespace Kivo4
