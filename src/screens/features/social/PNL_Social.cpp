/*
 * Runs the social screen: it loads the player's icon and name, fills the badge for friend
 * requests, switches between three friend tabs and hosts the challenge countdown. OnShown starts
 * Populate, which does the loading in sequence and then opens the friends tab and the challenge
 * list. The cards, rows and tabs reach this panel through Get, and use it to refresh lists, show
 * errors and start challenges. The tabs are refused while the player has no name, and
 * UserProfileCard opens them once a first name is saved.
 */
#include "screens/features/social/PNL_Social.h"

#include "backend/ServerService.h"
#include "core/constants/UIPanelIds.h"
#include "core/content/Kivo4Addressables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "engine/render/Sprite.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "player/SocialService.h"
#include "screens/LoadSprite.h"
#include "screens/features/social/AddFriendTab.h"
#include "screens/features/social/FriendListTabs.h"
#include "screens/features/social/FriendProfileCard.h"
#include "screens/features/social/OneVsOneTab.h"
#include "screens/features/social/UserProfileCard.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using namespace Nimbrel::Localisation;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(PNL_Social, type) {
  type.Base<UIPanel>()
      .Field("exitButton", &PNL_Social::exitButton)
      .Field("userProfileButton", &PNL_Social::userProfileButton)
      .Field("userProfileCard", &PNL_Social::userProfileCard)
      .Field("friendProfileCard", &PNL_Social::friendProfileCard)
      .Field("addFriendTab", &PNL_Social::addFriendTab)
      .Field("addFriendTabButton", &PNL_Social::addFriendTabButton)
      .Field("friendRequestsTab", &PNL_Social::friendRequestsTab)
      .Field("friendRequestsTabButton", &PNL_Social::friendRequestsTabButton)
      .Field("friendsTab", &PNL_Social::friendsTab)
      .Field("friendsTabButton", &PNL_Social::friendsTabButton)
      .Field("oneVoneTab", &PNL_Social::oneVoneTab)
      .Field("userIcon", &PNL_Social::userIcon)
      .Field("userDisplayName", &PNL_Social::userDisplayName)
      .Field("selectedTabButtonColorHex", &PNL_Social::selectedTabButtonColorHex)
      .Field("unselectedTabButtonColor", &PNL_Social::unselectedTabButtonColor)
      .Field("incomingRequestsNotificationMarker", &PNL_Social::incomingRequestsNotificationMarker)
      .Field("incomingRequestsCountLabel", &PNL_Social::incomingRequestsCountLabel)
      .Field("loadOverlay", &PNL_Social::loadOverlay)
      .Field("loadOverlayCountdownLabel", &PNL_Social::loadOverlayCountdownLabel)
      .Field("userDisplayNameLoadOverlayLabel", &PNL_Social::userDisplayNameLoadOverlayLabel)
      .Field("friendDisplayNameLoadOverlayLabel", &PNL_Social::friendDisplayNameLoadOverlayLabel)
      .Method("UI_FriendsTabButtonPressed", &PNL_Social::UI_FriendsTabButtonPressed)
      .Method("UI_AddFriendTabButtonPressed", &PNL_Social::UI_AddFriendTabButtonPressed)
      .Method("UI_FriendRequestsTabButtonPressed", &PNL_Social::UI_FriendRequestsTabButtonPressed)
      .Method("UI_PlayerProfileCard", &PNL_Social::UI_PlayerProfileCard)
      .Method("UI_ChallengePlayer", &PNL_Social::UI_ChallengePlayer)
      .Method("UI_ClosePopup_Confirm", &PNL_Social::UI_ClosePopup_Confirm)
      .Method("UI_RefreshData", &PNL_Social::UI_RefreshData);
}

Ref<PNL_Social> PNL_Social::Get() {
  return PanelService().GetPanel<PNL_Social>();
}

bool PNL_Social::UserHasName() {
  return !ServerService::User()->DisplayName().empty();
}

void PNL_Social::ShowError(LocID body) {
  PanelService().GetPopup(UIPopupIds::PopupError)->ShowPopup("Popups_Error_Title"_loc, body, {}, /*clearQueue=*/true);
}

void PNL_Social::OnInit() {
  addFriendTab->Init();
  friendsTab->Init();
  oneVoneTab->Init();
  friendRequestsTab->Init();
}

// Resets what the last visit may have left open. A challenge that starts closes the screen with
// the loading overlay still up, so it is taken down here.
void PNL_Social::OnTurnOn() {
  friendProfileCard->UI_Hide();
  userProfileCard->UI_Hide();
  loadOverlay->SetActive(false);
}

Task<> PNL_Social::Populate() {
  // Stored on the panel because UserProfileCard::Show reads it through UserBeanIcon. The load
  // therefore has to finish before the card can be opened below.
  userBeanIcon =
      co_await Core::Kivo4Addressables::LoadAssetAsync<Sprite>(ServerService::User()->CoreData()->EquippedBean);
  userIcon->SetSprite(userBeanIcon);
  // A named player gets the label and icon refreshed in the background. A player without one is
  // shown the name card, unless HoldNameCard has been called with true.
  if (UserHasName())
    RefreshUserDisplayNameUI().Detach();
  else if (!nameCardHeld)
    userProfileCard->Show();

  // Hides the badge until the friends have arrived, so that no count from an earlier opening shows
  // during the wait.
  incomingRequestsNotificationMarker->SetActive(false);
  ShowIncomingRequests(co_await Service::Get<SocialService>()->GetAllFriends());
  // Returns at once if the player has no name. In that case UserProfileCard::UI_TrySaveName calls
  // it again after the first save.
  ShowFriendsTab();
  RefreshOneVsOneList();
  EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{Name()});
}

// With no requests the marker is hidden, though its label is still set to 0. Counts the requests
// still to be answered, not the accepted friends.
void PNL_Social::ShowIncomingRequests(const SocialService::Friends& friends) {
  const std::size_t incoming = SocialService::FilterFriends(friends, EFriendTag::Requesting).size();
  incomingRequestsNotificationMarker->SetActive(incoming > 0);
  incomingRequestsCountLabel->SetText(std::to_string(incoming));
}

// Can be called again after a rename, as the name card does. An empty EquippedBean leaves the icon
// unchanged.
Task<> PNL_Social::RefreshUserDisplayNameUI() {
  const auto user = ServerService::User();
  userDisplayName->SetText(UserHasName() ? user->DisplayName() : "?????");
  if (!user->CoreData()->EquippedBean.empty())
    co_await LoadSpriteInto(userIcon, user->CoreData()->EquippedBean);
}

// Tabs and cards

void PNL_Social::ShowFriendsTab() {
  if (!UserHasName())
    return;
  // Detached, so the button is tinted and the other tabs are hidden without waiting for the list
  // to load.
  friendsTab->Show().Detach();
  SelectTab(friendsTabButton);
}

void PNL_Social::ShowAddFriendTab() {
  if (!UserHasName())
    return;
  addFriendTab->Show();
  SelectTab(addFriendTabButton);
}

void PNL_Social::ShowFriendRequestsTab() {
  if (!UserHasName())
    return;
  friendRequestsTab->Show().Detach();
  SelectTab(friendRequestsTabButton);
}

// Only hides: the caller has to show its own tab first. The lambda is generic because the three
// tabs are Refs to different classes.
void PNL_Social::SelectTab(const Ref<Button>& selected) {
  const auto update = [&](const auto& tab, const Ref<Button>& button) {
    button->GetComponent<Image>()->SetColor(button == selected ? selectedTabButtonColorHex : unselectedTabButtonColor);
    if (button != selected)
      tab->Hide();
  };
  update(friendsTab, friendsTabButton);
  update(addFriendTab, addFriendTabButton);
  update(friendRequestsTab, friendRequestsTabButton);
}

// Show rather than a bare refresh, so the tab is also activated when the list is done.
void PNL_Social::RefreshOneVsOneList() {
  oneVoneTab->Show().Detach();
}

void PNL_Social::ShowFriendProfileCard(const Sdk::PlayFab::FriendInfo& entry) {
  friendProfileCard->Show(entry);
}

// Populate reads the flag when it decides whether to open the card, so it has to be set before
// then to prevent that. Releasing the hold does not open the card.
void PNL_Social::HoldNameCard(bool held) {
  nameCardHeld = held;
  if (held)
    userProfileCard->UI_Hide();
}

void PNL_Social::UI_PlayerProfileCard() {
  userProfileCard->Show();
}

// Challenges

Task<> PNL_Social::ShowLoadingChallengeOverlay() {
  loadOverlay->SetActive(true);
  // One second for each number, so the task ends about three seconds after the overlay appears.
  for (int left = 3; left > 0; --left) {
    loadOverlayCountdownLabel->SetText(std::to_string(left));
    co_await Delay(1);
  }
}

// Takes the id by value so that the task owns it: the row that supplied it may be destroyed while
// the request is pending.
Task<> PNL_Social::StartChallenge(std::string friendId, EOneVsOneRoleTag role) {
  if (co_await Service::Get<SocialService>()->StartOneVsOneMinigamesSession(friendId, role))
    co_return UI_ClosePopup_Confirm();
  // The session did not start. The overlay has to go first, or it would stay over the screen, and
  // the list is then fetched again because the challenges may have changed.
  loadOverlay->SetActive(false);
  RefreshOneVsOneList();
  ShowError("Social_ChallengeFailed"_loc);
}

// The tutorial's targets

Ref<GameObject> PNL_Social::GetExitButton(bool shouldShow) {
  // False leaves the button in its current state; it does not hide it.
  if (shouldShow)
    exitButton->SetActive(true);
  return exitButton;
}

Ref<GameObject> PNL_Social::GetUserProfileExitButton(bool shouldShow) {
  if (shouldShow)
    userProfileButton->SetActive(true);
  return userProfileButton;
}

} // namespace Kivo4
