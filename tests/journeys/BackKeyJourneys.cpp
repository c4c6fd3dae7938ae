/*
 * Presses the back key on panels, popups, cards and lists, and checks that one press closes just
 * the topmost layer. Layers supplies the two steps the first test is built from: open something
 * and let it settle, then close it and try a button of what lies beneath. The second test opens
 * popups by their id through the panel service, because they have no button in the hub that would
 * bring them up.
 */
#include "backend/models/functions/SocialFunctions.h"
#include "support/Game.h"
#include "support/HostClient.h"
#include "ui/panels/UIPanelService.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Kivo4;

namespace {

/// Opens one layer over another, and presses the back key once on each.
class Layers : public Testing::Game {
public:
  // Waits a little after the layer is found, so that the back key is pressed on a layer that has
  // finished opening.
  void Open(std::string_view button, std::string_view layer) {
    Tap(button);
    WaitFor(layer);
    RunFor(0.6);
  }
  /// One press closes `layer` and nothing more: what lies beneath answers the next tap.
  void CloseWithBackKey(std::string_view layer, std::string_view beneath) {
    // The button beneath is the real check. Had one press closed two layers, for example the card
    // and the friends panel under it, that button would be gone.
    Back();
    WaitUntilGone(layer);
    RunFor(0.6);
    EXPECT_TRUE(CanTap(beneath)) << "after " << layer << " closed";
  }
};

TEST(BackKeyJourney, EachPanelPopupCardAndListClosesAloneOnTheBackKey) {
  Layers game;
  game.host->PrepareNextAccount({.name = "Alice#111"});
  game.StartInHub();
  // A friend's card needs a friend, so a second player asks for friendship from a device of his
  // own. The request finds its target by display name, which must match the name Alice was
  // prepared with.
  const Testing::HostClient bob(game.host->Host(), "device of Bob");
  game.host->Prepare(bob.Id(), {.name = "Bob#222"});
  bob.Run<FriendshipRequest>({.FriendDisplayName = "Alice#111", .RequestType = EFriendTag::Requesting});

  game.Open("Main/Leaderboards", "PNL_Leaderboards");
  game.CloseWithBackKey("PNL_Leaderboards", "Main/Play");

  game.Open("Main/Friends", "PNL_Social");
  // Accepting the request is what puts Bob into the friends list, where the next step opens his
  // card.
  game.Tap("ToRequests");
  game.Tap("RequestsTab/Accept");
  game.Tap("ToFriends");
  game.Open("FriendsTab/Cloned-Bob#222", "FriendProfileCard");
  EXPECT_TRUE(game.CanTap("FriendProfileCard/Challenge"));
  game.CloseWithBackKey("FriendProfileCard", "PNL_Social/Close");
  game.Open("PNL_Social/Profile", "UserProfileCard");
  game.CloseWithBackKey("UserProfileCard", "PNL_Social/Close");
  game.CloseWithBackKey("PNL_Social", "Main/Play");

  game.Open("Main/Settings", "PNL_Settings");
  game.Open("PNL_Settings/Language", "Language/List");
  game.CloseWithBackKey("Language/List", "PNL_Settings/Close");
  EXPECT_EQ(game.TextOf("Language/Caption"), "English") << "Closing the list chose nothing";
  game.CloseWithBackKey("PNL_Settings", "Main/Play");

  game.Open("Main/Events", "PNL_Events");
  game.Open("PNL_Events/ToLeaderboard", "EventLeaderboard/Board");
  game.CloseWithBackKey("EventLeaderboard/Board", "PNL_Events/Close");
  game.CloseWithBackKey("PNL_Events", "Main/Play");
}

TEST(BackKeyJourney, EachPopupThatTheGameShowsByItselfClosesOnTheBackKey) {
  Layers game;
  game.host->PrepareNextAccount({});
  game.StartInHub();
  // The warning before an Apple sign-in is left out: there is no back key where one is offered.
  for (const char* id : {"Popup/Default", "Popup/ErrorRetry", "Popup/UpdateRequired", "Popup/Rate", "LimitedTimeEvent",
                         "Popup/PopupPurchaseSuccessful"}) {
    // The task ends when the popup has been closed, so it shows whether the popup really answered
    // its caller and did not merely vanish from the screen.
    Task<std::string> closed = Nimbrel::UIPanels::UIPanel::PanelService().GetPanel(id)->ShowPopupAsync(true);
    game.RunFor(0.8);
    game.Back();
    game.RunFor(0.8);
    EXPECT_TRUE(closed.IsDone()) << id << " is still open";
    // The hub must be usable before the next popup of the loop is opened, otherwise one that
    // stayed would spoil the rounds after it.
    EXPECT_TRUE(game.CanTap("Main/Play")) << "after " << id;
  }
}

} // namespace
