/*
 * Shows the card of one friend, from which the player can challenge them or end the friendship.
 * Show stores the entry that the later button presses act on. The buttons are switched together,
 * so while one action runs no other can be started.
 */
#include "screens/features/social/FriendProfileCard.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"
#include "player/SocialService.h"
#include "screens/features/social/PNL_Social.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(FriendProfileCard, type) {
  type.Base<Component>()
      .Field("timer", &FriendProfileCard::timer)
      .Field("timerLabel", &FriendProfileCard::timerLabel)
      .Field("nameLabel", &FriendProfileCard::nameLabel)
      .Field("challengeButton", &FriendProfileCard::challengeButton)
      .Field("giftButton", &FriendProfileCard::giftButton)
      .Field("revokeFriendshipButton", &FriendProfileCard::revokeFriendshipButton)
      .Field("userIcon", &FriendProfileCard::userIcon)
      .Method("UI_Hide", &FriendProfileCard::UI_Hide)
      .Method("UI_ChallengeButtonPressed", &FriendProfileCard::UI_ChallengeButtonPressed)
      .Method("UI_RevokeFriendshipButtonPressed", &FriendProfileCard::UI_RevokeFriendshipButtonPressed);
}

void FriendProfileCard::Show(const Sdk::PlayFab::FriendInfo& entry) {
  // A copy, because the buttons are pressed long after the caller's entry may have gone.
  friendInfo = entry;
  Owner().SetActive(true);
  // Needed on each showing, since revoking leaves the buttons disabled.
  SetButtonsInteractables(true);
  nameLabel->SetText(entry.TitleDisplayName);
  timer->SetActive(false);
}

void FriendProfileCard::SetButtonsInteractables(bool interactable) {
  for (const Ref<Button>& button : {challengeButton, giftButton, revokeFriendshipButton})
    button->SetInteractable(interactable);
}

Task<> FriendProfileCard::UI_ChallengeButtonPressed() {
  SetButtonsInteractables(false);
  co_await PNL_Social::Get()->StartChallenge(friendInfo.FriendPlayFabId, EOneVsOneRoleTag::Kivo4AttackerTag);
  // The card may still be in use after the challenge call ends, so the buttons come back whatever
  // its outcome.
  SetButtonsInteractables(true);
}

Task<> FriendProfileCard::UI_RevokeFriendshipButtonPressed() {
  SetButtonsInteractables(false);
  co_await Service::Get<SocialService>()->SendFriendRequest(friendInfo.TitleDisplayName, EFriendTag::Revoking);
  // The buttons stay disabled here, as the panel moves on to the requests tab; the next Show
  // enables them for the next friend.
  PNL_Social::Get()->ShowFriendRequestsTab();
}

} // namespace Kivo4
