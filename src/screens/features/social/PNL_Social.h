#pragma once

#include "backend/models/functions/SocialFunctions.h"
#include "sdk/playfab/PlayerCalls.h"
#include "ui/panels/UIPanel.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Kivo4 {

class AddFriendTab;
class FriendProfileCard;
class FriendRequestsTab;
class FriendsTab;
class OneVsOneTab;
class UserProfileCard;

/// The player's name, their friends in three tabs, and their challenges below those. The tabs stay shut until the
/// player has a name.
class PNL_Social : public Nimbrel::UIPanels::UIPanel {
public:
  /// For its cards, tabs and rows.
  static Engine::Ref<PNL_Social> Get();
  static bool UserHasName();
  /// The error popup, at once and over this screen.
  static void ShowError(Nimbrel::Localisation::LocID body);

  /// The equipped bean, as the last opening loaded it.
  const std::shared_ptr<Engine::Sprite>& UserBeanIcon() const { return userBeanIcon; }
  Engine::Task<> RefreshUserDisplayNameUI();

  void ShowFriendsTab();
  void ShowAddFriendTab();
  void ShowFriendRequestsTab();
  void RefreshOneVsOneList();
  void ShowFriendProfileCard(const Sdk::PlayFab::FriendInfo& entry);

  /// Counts 3, 2, 1 and leaves the overlay up.
  Engine::Task<> ShowLoadingChallengeOverlay();
  /// Closes the screen once the session has started. Otherwise it lifts the overlay and tells the player.
  Engine::Task<> StartChallenge(std::string friendId, EOneVsOneRoleTag role);

  /// For the tutorial. `shouldShow` activates the button first.
  Engine::Ref<Engine::GameObject> GetExitButton(bool shouldShow);
  /// Despite its name, the button that opens the player's card.
  Engine::Ref<Engine::GameObject> GetUserProfileExitButton(bool shouldShow);
  /// While held, the screen does not open the name card by itself for a player without a name, and shuts it if it is
  /// open, so that the tutorial can have the player open it with a tap on the player's own card.
  void HoldNameCard(bool held);

  void UI_FriendsTabButtonPressed() { ShowFriendsTab(); }
  void UI_AddFriendTabButtonPressed() { ShowAddFriendTab(); }
  void UI_FriendRequestsTabButtonPressed() { ShowFriendRequestsTab(); }
  void UI_PlayerProfileCard();
  void UI_ChallengePlayer() { UI_ClosePopup_Confirm(); }
  void UI_RefreshData() {}

  /// The badge counts the incoming requests among `friends`.
  void ShowIncomingRequests(const std::vector<Sdk::PlayFab::FriendInfo>& friends);

private:
  void OnInit() override;
  void OnTurnOn() override;
  void OnShown() override { Populate().Detach(); }

  Engine::Task<> Populate();
  /// Tints the three buttons and hides the two other tabs.
  void SelectTab(const Engine::Ref<Engine::Button>& selected);

  Engine::Ref<Engine::GameObject> exitButton;
  Engine::Ref<Engine::GameObject> userProfileButton;
  Engine::Ref<UserProfileCard> userProfileCard;
  Engine::Ref<FriendProfileCard> friendProfileCard;
  Engine::Ref<AddFriendTab> addFriendTab;
  Engine::Ref<Engine::Button> addFriendTabButton;
  Engine::Ref<FriendRequestsTab> friendRequestsTab;
  Engine::Ref<Engine::Button> friendRequestsTabButton;
  Engine::Ref<FriendsTab> friendsTab;
  Engine::Ref<Engine::Button> friendsTabButton;
  Engine::Ref<OneVsOneTab> oneVoneTab;
  Engine::Ref<Engine::Image> userIcon;
  Engine::Ref<Engine::Text> userDisplayName;
  Engine::Color selectedTabButtonColorHex;
  Engine::Color unselectedTabButtonColor;
  Engine::Ref<Engine::GameObject> incomingRequestsNotificationMarker;
  Engine::Ref<Engine::Text> incomingRequestsCountLabel;
  Engine::Ref<Engine::GameObject> loadOverlay;
  Engine::Ref<Engine::Text> loadOverlayCountdownLabel;
  Engine::Ref<Engine::Text> userDisplayNameLoadOverlayLabel;
  Engine::Ref<Engine::Text> friendDisplayNameLoadOverlayLabel;

  std::shared_ptr<Engine::Sprite> userBeanIcon;
  bool nameCardHeld = false;

  ENGINE_TYPE(PNL_Social);
};

} // namespace Kivo4
