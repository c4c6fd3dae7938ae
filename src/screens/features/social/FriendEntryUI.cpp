/*
 * Shows one entry of the friend list as a row and passes its button presses on to the social
 * service and panel. Bind stores the entry, then sets markers, buttons and labels from the tag,
 * and last loads the picture of the equipped bean. The tag is seen from the other player's side:
 * Requesting is an incoming request and Receiving an outgoing one, while Accepting is an
 * established friend.
 */
#include "screens/features/social/FriendEntryUI.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"
#include "player/SocialService.h"
#include "screens/LoadSprite.h"
#include "screens/features/social/PNL_Social.h"
#include "ui/labels/UILocLabelBase.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {
namespace {

bool IsPending(EFriendTag tag) {
  return tag == EFriendTag::Requesting || tag == EFriendTag::Receiving;
}

// Rows may lack some buttons, so an unassigned one is skipped.
void ShowIfAssigned(const Ref<Button>& button, bool show) {
  if (button)
    button->Owner().SetActive(show);
}

} // namespace

ENGINE_REGISTER(FriendEntryUI, type) {
  type.Base<Component>()
      .Field("userIcon", &FriendEntryUI::userIcon)
      .Field("displayNameLabel", &FriendEntryUI::displayNameLabel)
      .Field("friendshipStateLabel", &FriendEntryUI::friendshipStateLabel)
      .Field("cancelFriendshipButtonLabel", &FriendEntryUI::cancelFriendshipButtonLabel)
      .Field("cancelLabel", &FriendEntryUI::cancelLabel)
      .Field("cancelFriendshipButton", &FriendEntryUI::cancelFriendshipButton)
      .Field("acceptFriendshipButton", &FriendEntryUI::acceptFriendshipButton)
      .Field("receivingFriendshipMarker", &FriendEntryUI::receivingFriendshipMarker)
      .Field("sendingFriendshipMarker", &FriendEntryUI::sendingFriendshipMarker)
      .Method("UI_FriendButtonPressed", &FriendEntryUI::UI_FriendButtonPressed)
      .Method("UI_AcceptFriendRequest", &FriendEntryUI::UI_AcceptFriendRequest)
      .Method("UI_RevokeFriendRequest", &FriendEntryUI::UI_RevokeFriendRequest);
}

Task<> FriendEntryUI::Bind(Sdk::PlayFab::FriendInfo entry, EFriendTag frienshipState) {
  // Stored first, because the lines below and the button handlers all read the entry from here.
  friendInfo = std::move(entry);
  if (displayNameLabel)
    displayNameLabel->SetText(friendInfo.TitleDisplayName);
  SetMarkers(frienshipState);
  // Must follow SetMarkers, which hides both buttons for an established friend; SetButtons then
  // brings the remove button back. The other way round, a row with both markers would offer no way
  // to end the friendship.
  SetButtons(frienshipState);
  SetFriendshipStateLabel(frienshipState);

  const std::string bean = co_await Service::Get<SocialService>()->GetUserEquippedBean(friendInfo.TitleDisplayName);
  // Without an equipped bean the icon keeps the picture it has.
  if (!bean.empty())
    co_await LoadSpriteInto(userIcon, bean);
}

void FriendEntryUI::SetMarkers(EFriendTag tag) {
  // The markers work as a pair, so a row with only one of them shows neither state.
  if (!receivingFriendshipMarker || !sendingFriendshipMarker)
    return;
  if (tag == EFriendTag::Accepting) {
    ShowIfAssigned(cancelFriendshipButton, false);
    ShowIfAssigned(acceptFriendshipButton, false);
  } else if (IsPending(tag)) {
    // Exactly one marker is on for a request: a Requesting tag lights the receiving marker,
    // because the other player asked.
    receivingFriendshipMarker->SetActive(tag == EFriendTag::Requesting);
    sendingFriendshipMarker->SetActive(tag == EFriendTag::Receiving);
  }
}

void FriendEntryUI::SetButtons(EFriendTag tag) {
  const bool canEnd = tag == EFriendTag::Accepting || IsPending(tag);
  // Only an incoming request can be accepted. The player's own outgoing request gets just the
  // cancel button.
  ShowIfAssigned(acceptFriendshipButton, tag == EFriendTag::Requesting);
  ShowIfAssigned(cancelFriendshipButton, canEnd);
  // One button ends all three relations, so its text follows the tag: remove a friend, cancel an
  // outgoing request, reject an incoming one.
  if (canEnd && cancelFriendshipButtonLabel)
    cancelFriendshipButtonLabel->Set(tag == EFriendTag::Accepting   ? "Social_Remove"_loc
                                     : tag == EFriendTag::Receiving ? "Social_Cancel"_loc
                                                                    : "Social_Reject"_loc);
}

void FriendEntryUI::SetFriendshipStateLabel(EFriendTag tag) {
  if (IsPending(tag) && friendshipStateLabel)
    friendshipStateLabel->Set(tag == EFriendTag::Receiving ? "Social_Outgoing"_loc : "Social_Incoming"_loc);
}

void FriendEntryUI::UI_FriendButtonPressed() {
  PNL_Social::Get()->ShowFriendProfileCard(friendInfo);
}

Task<> FriendEntryUI::UI_AcceptFriendRequest() {
  // The request names the player by display name, as Bind stored it. The friends tab is then
  // shown, which fetches the list anew.
  co_await Service::Get<SocialService>()->SendFriendRequest(friendInfo.TitleDisplayName, EFriendTag::Accepting);
  PNL_Social::Get()->ShowFriendsTab();
}

Task<> FriendEntryUI::UI_RevokeFriendRequest() {
  // The same Revoking tag serves removing, cancelling and rejecting, and each of them ends on the
  // requests tab.
  co_await Service::Get<SocialService>()->SendFriendRequest(friendInfo.TitleDisplayName, EFriendTag::Revoking);
  PNL_Social::Get()->ShowFriendRequestsTab();
}

} // namespace Kivo4
