/*
 * Drives a search box whose single button first looks a player up and then invites them. The
 * stored search result decides the step: while it is empty a press runs Search, and once a name is
 * in it a press runs Invite. RefreshUI sets the button's label from the same string and blocks the
 * button when the friend list is full.
 */
#include "screens/features/social/AddFriendTab.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/InputField.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"
#include "player/SocialService.h"
#include "screens/features/social/PNL_Social.h"
#include "ui/labels/UILocLabelBase.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(AddFriendTab, type) {
  type.Base<Component>()
      .Field("searchAndInviteButtonLabel", &AddFriendTab::searchAndInviteButtonLabel)
      .Field("infoLabel", &AddFriendTab::infoLabel)
      .Field("searchAndInviteButton", &AddFriendTab::searchAndInviteButton)
      .Field("friendNameInputField", &AddFriendTab::friendNameInputField)
      .Method("UI_SearchAndInviteButtonPressed", &AddFriendTab::UI_SearchAndInviteButtonPressed);
}

void AddFriendTab::Show() {
  Owner().SetActive(true);
  infoLabel->SetTextDirectly("");
  friendNameInputField->SetText("");
  // Cleared before RefreshUI, which reads it to choose the label, so each showing starts with a
  // search.
  searchResultDisplayName.clear();
  RefreshUI().Detach();
}

Task<> AddFriendTab::RefreshUI() {
  searchAndInviteButton->SetInteractable(true);
  const auto friends = co_await Service::Get<SocialService>()->GetAllFriends();
  const auto received = SocialService::FilterFriends(friends, EFriendTag::Requesting);
  // Incoming requests, tagged Requesting, don't count towards the cap: 12 entries with 3 of them
  // incoming count as 9. Outgoing requests do count.
  if (std::ssize(friends) - std::ssize(received) >= SocialService::FriendsCap) {
    searchAndInviteButton->SetInteractable(false);
    infoLabel->Set("Social_CapReached"_loc);
  } else {
    searchAndInviteButtonLabel->Set(searchResultDisplayName.empty() ? "Social_Search"_loc : "Social_SendInvite"_loc);
  }
}

Task<> AddFriendTab::Search() {
  const std::string name = friendNameInputField->GetText();
  if (name.empty())
    co_return infoLabel->Set("Social_InsertName"_loc);

  const auto social = Service::Get<SocialService>();
  // Disabled while the lookup runs, so a second press can't start another search.
  searchAndInviteButton->SetInteractable(false);
  const std::string id = co_await social->SearchForUser(name);
  searchAndInviteButton->SetInteractable(true);
  if (id.empty())
    co_return infoLabel->Set("Social_UserNotFound"_loc);
  // The list holds requests as well as friends, so anybody in it under whatever tag is turned away
  // here.
  if (std::ranges::count(co_await social->GetAllFriends(), id, &Sdk::PlayFab::FriendInfo::FriendPlayFabId) > 0)
    co_return infoLabel->Set("Social_AlreadyInvited"_loc);

  infoLabel->Set("Social_UserFound"_loc);
  // Stored only after every check has passed, because from now on a press sends the invitation.
  // The name is kept rather than the id, as the request is sent by name.
  searchResultDisplayName = name;
  co_await RefreshUI();
}

Task<> AddFriendTab::Invite() {
  searchAndInviteButton->SetInteractable(false);
  const bool sent =
      co_await Service::Get<SocialService>()->SendFriendRequest(searchResultDisplayName, EFriendTag::Requesting);
  searchAndInviteButton->SetInteractable(true);
  // After a failure the found name stays, so the next press tries the invitation again without a
  // new search.
  infoLabel->Set(sent ? "Social_RequestSent"_loc : "Social_RequestFailed"_loc);
  if (sent)
    PNL_Social::Get()->ShowFriendRequestsTab();
}

} // namespace Kivo4
