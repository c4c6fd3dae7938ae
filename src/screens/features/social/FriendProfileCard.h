/*
 * Declares a card that works on one friend at a time, given to it by Show, with tasks behind its
 * challenge and revoke buttons.
 */
#pragma once

#include "engine/scene/Component.h"
#include "sdk/playfab/PlayerCalls.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Kivo4 {

/// Where a friend is challenged or removed.
class FriendProfileCard : public Engine::Component {
public:
  // Refers to the card's own member, so the reference lasts no longer than the card. The method
  // hides the type's name within the class, which is why the type is written in full here.
  const Sdk::PlayFab::FriendInfo& FriendInfo() const { return friendInfo; }
  void Show(const Sdk::PlayFab::FriendInfo& entry);
  void SetButtonsInteractables(bool interactable);
  void RefreshUI() {}

  void UI_Hide() { Owner().SetActive(false); }
  Engine::Task<> UI_ChallengeButtonPressed();
  /// The card stays open, with its buttons off.
  Engine::Task<> UI_RevokeFriendshipButtonPressed();

private:
  Engine::Ref<Engine::GameObject> timer;
  Engine::Ref<Engine::Text> timerLabel;
  Engine::Ref<Engine::Text> nameLabel;
  Engine::Ref<Engine::Button> challengeButton;
  Engine::Ref<Engine::Button> giftButton;
  Engine::Ref<Engine::Button> revokeFriendshipButton;
  Engine::Ref<Engine::Image> userIcon;

  Sdk::PlayFab::FriendInfo friendInfo;

  ENGINE_TYPE(FriendProfileCard);
};

} // namespace Kivo4
