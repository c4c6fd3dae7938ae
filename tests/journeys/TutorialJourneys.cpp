/*
 * Plays the tutorial the way a player would, and checks which sections complete, which step the
 * account stores and which screens stay usable. A pupil is a running game with a prepared account.
 * Each turn looks at the screen and takes one action, so most journeys are loops or short runs of
 * taps. The stored step lives in the account, which lets a test restart the game, launch again and
 * carry on. The loops over steps have an upper limit, so a stuck tutorial ends in a failed
 * expectation.
 */
#include "backend/ServerService.h"
#include "core/constants/UIPanelIds.h"
#include "engine/canvas/InputField.h"
#include "engine/content/Assets.h"
#include "engine/storage/Files.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/GameFSM.h"
#include "framework/services/Service.h"
#include "screens/features/social/PNL_Social.h"
#include "sdk/consent/Consent.h"
#include "support/Game.h"
#include "tutorial/FTUESection.h"
#include "ui/panels/UIPanelService.h"

#include <gmock/gmock.h>
#include <set>

using namespace Engine;
using namespace Kivo4;
using Nimbrel::Events::EventManager;
using Nimbrel::UIPanels::UIPanel;
using ::testing::ElementsAre;

namespace {

class Pupil : public Testing::Game {
public:
  // The account has to be prepared before the launch signs in. Launching is a method of its own
  // because tests repeat it after a restart.
  explicit Pupil(Testing::AccountSetup account, Host::Title title = Testing::GameTitle(),
                 Testing::DriverOptions options = {})
      : Game(std::move(options), std::move(title)) {
    host->PrepareNextAccount(account);
    Launch();
  }

  void Launch() {
    // Listening begins once the hub is reached, and again on every launch. The list of completed
    // sections is not cleared, so it grows across restarts.
    StartInHub();
    using Completed = Events::AnalyticsFTUESectionCompletedEvent;
    EventManager::Listen<Completed>(EventManager::RecordCallback<Completed>(
        [this](const Completed& section) { completed.push_back(section.FTUESectionId); }));
    RunFor(0.6);
  }

  int Progress() const { return ServerService::User()->SecondaryData()->NextFTUEStep; }
  // The dimming panel stands for a step in progress: while it is there, the hand decides what to
  // tap.
  bool IsGuided() const { return bool(TryFind("PNL_Darkenator")); }
  std::string Line() const { return TextOf("PNL_FTUE_Dialogue"); }

  void FollowTheHand() {
    // Asked for a name, a player types one, clicking into the field first if the back key took the keyboard away.
    if (const auto field = TryFind("NameField"); field && IsGuided() && Line().starts_with("What shall we call you")) {
      // Typing only into an empty field keeps a second visit to the same line from producing the
      // name twice.
      if (const auto input = field->GetComponent<InputField>(); input->GetText().empty()) {
        if (!input->IsFocused())
          Tap(field);
        Type("Sprout");
      }
    }
    // The tap goes to the spot under the finger, not to a named control, so a hand that points at
    // the wrong place makes the journey fail. The spot is read after typing, when the hand may
    // have moved.
    const Vec2 fingertip = CenterOf("TutorialHand");
    EXPECT_TRUE(TryFind("Glove")) << Line();
    TapAt(fingertip);
    RunFor(0.8);
  }

  /// What the hand says, or else what a player does who has been left alone.
  void TakeNextStep() {
    // The order matters. An advert has to be declined before anything else can be reached, and
    // guidance comes before the session check because a step can also speak during a session,
    // which must not be quit then. Play is the last resort, when nothing else asks for attention.
    if (TryFind("SimulatedInterstitial")) {
      Tap("SimulatedInterstitial/Decline");
      RunFor(0.8);
    } else if (IsGuided()) {
      FollowTheHand();
    } else if (Nimbrel::GameFramework::GameFSM::FSM().IsInState("Minigame")) {
      LeaveSession();
    } else if (TryFind("PNL_Leaderboards")) {
      Tap("PNL_Leaderboards/Close");
      WaitUntilGone("PNL_Leaderboards");
    } else if (Progress() == 30 && !ServerService::User()->SecondaryData()->FirstAreaCompleted) {
      FinishArea();
    } else {
      Tap("PNL_HubWorld/Play");
      RunFor(0.2);
    }
  }

  std::vector<std::string> completed;
  /// Idles until every life is lost, in place of quitting from the pause menu.
  bool playsToTheEnd = false;

private:
  // Quitting and idling share the same way back; they differ only in whether the pause menu is
  // used first.
  void LeaveSession() {
    if (!playsToTheEnd) {
      Tap(WaitFor("PNL_Minigame/Pause"));
      Tap("PauseMenu/Quit");
    }
    // Up to 200 turns of one second each, enough to idle a session away. The popups may come in
    // any order or not at all, so each is tapped only when it can be. If the hub never returns,
    // the wait below reports it.
    for (int second = 0; second < 200 && !TryFind("PNL_HubWorld"); ++second) {
      for (const char* way : {"SimulatedInterstitial/Decline", "PNL_Popup_NoMoreLives/Close", "SessionResult/Claim"})
        if (CanTap(way))
          Tap(way);
      RunFor(1);
    }
    WaitFor("PNL_HubWorld");
    RunFor(0.8);
  }

  void FinishArea() {
    Tap("PNL_HubWorld/Build");
    while (!TryFind("BeanCard")) {
      // The wait accepts either sign, since the last purchase brings the bean's card and no
      // further item. The check is then repeated, or a Buy button that is gone would be tapped.
      WaitUntil([this] { return CanTap("PNL_AreaBuild/Buy") || TryFind("BeanCard"); }, "the next item");
      if (!TryFind("BeanCard"))
        Tap("PNL_AreaBuild/Buy");
    }
    Tap("BeanCard/Welcome");
    Tap("AreaCard/Onwards");
    WaitUntil([this] { return CanTap("PNL_HubWorld/Play"); }, "the next area");
  }
};

TEST(Tutorial, TheHandLeadsANewPlayerFromTheConsentFormToTheEnd) {
  Pupil pupil({.tutorialStep = 0, .coins = 2000}, Testing::GameTitle(),
              {.configure = [](ApplicationSettings& settings) {
                // Without an answer given in advance, the consent form has to be answered on the
                // way to the hub.
                settings.Options<Sdk::Consent::ConsentOptions>().answer.reset();
              }});
  // The title comes only once the form is answered, and only a yes lets the engine's analytics record.
  EXPECT_NE(Files::TryRead(pupil.DataFolder() / "analytics" / "engine.jsonl").value_or(""), "");
  pupil.playsToTheEnd = true;
  pupil.FollowTheHand();
  pupil.FollowTheHand();
  // Two taps in, the hub is only partly unlocked: Play works while Settings is still held back.
  EXPECT_TRUE(pupil.CanTap("PNL_HubWorld/Play"));
  EXPECT_FALSE(pupil.CanTap("PNL_HubWorld/Settings"));

  std::set<std::string> lines;
  // The step can already read 99 while the last lines are still on screen, so both conditions must
  // hold before the loop ends.
  for (int step = 0; step < 40 && (pupil.Progress() != 99 || pupil.IsGuided()); ++step) {
    // The line is noted before the step is taken, because the tap moves the tutorial on.
    if (pupil.IsGuided())
      lines.insert(pupil.Line());
    pupil.TakeNextStep();
  }
  // Every session here is idled away, so nothing may praise its play or its points.
  EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr("coins")));
  EXPECT_THAT(lines, ::testing::Each(::testing::Not(::testing::HasSubstr("Well played"))));

  // A session's section starts within the click that ends the hub's.
  EXPECT_THAT(pupil.completed,
              ::testing::UnorderedElementsAre("WorldHudIntro", "MinigameRoundOne", "WorldHudUnlockEnvironment",
                                              "MinigameRoundTwo", "WorldHudPlayEvent", "MinigameRoundThree",
                                              "WorldHudFriendsMenu", "WorldHudLeaderboardMenu",
                                              "WorldHudBeanCollectionAutomatic", "WorldHudBeanCollectionButtonPress"));
  EXPECT_EQ(pupil.CountLogged("FTUE step ID Play WorldHudIntro"), 1);

  // The end of the tutorial, the name and the bean must come from the stored account, not from the
  // memory of the first run.
  pupil.Restart();
  pupil.Launch();
  EXPECT_EQ(pupil.Progress(), 99);
  EXPECT_FALSE(pupil.IsGuided());
  // Only the start is compared, as the host's form of the name adds a number, for example
  // Sprout#123.
  EXPECT_THAT(ServerService::User()->DisplayName(), ::testing::StartsWith("Sprout"));
  EXPECT_EQ(ServerService::User()->CoreData()->EquippedBean, "Swazzle");
}

// The hub opens the events screen as it comes back from an event round, and not some screens later: the tutorial's
// own round leads on to its friends instead.
TEST(Tutorial, AfterTheEventRoundOfTheTutorialTheEventsScreenOpensNeverOfItself) {
  Pupil pupil({.tutorialStep = 10, .areasCompleted = 1});
  for (int step = 0; step < 60 && (pupil.Progress() != 99 || pupil.IsGuided()); ++step)
    pupil.TakeNextStep();
  // Both are asserted first: without an event round played to the end, a missing events screen
  // would prove nothing.
  ASSERT_THAT(pupil.completed, ::testing::Contains("WorldHudPlayEvent"));
  ASSERT_EQ(pupil.Progress(), 99);
  pupil.RunFor(1);
  EXPECT_FALSE(pupil.TryFind("PNL_Events"));
  // Visiting the map and coming back gives the hub another return on which it could wrongly open
  // the events screen.
  pupil.Tap("PNL_HubWorld/SmallMap");
  pupil.WaitFor("PNL_Map");
  pupil.RunFor(1);
  EXPECT_FALSE(pupil.TryFind("PNL_Events"));
  pupil.Back();
  pupil.WaitUntilGone("PNL_Map");
  pupil.RunFor(1);
  EXPECT_FALSE(pupil.TryFind("PNL_Events"));
}

TEST(Tutorial, ItStillEndsForAPlayerWhoQuitsAtEveryNewLineAndStoredStep) {
  Pupil pupil({.tutorialStep = 0, .areasCompleted = 1});
  // The starting step counts as seen, so only a later step or a new line causes a restart.
  std::set<int> quitAt{0};
  std::set<std::string> heard;
  for (int step = 0; step < 80 && pupil.Progress() != 99; ++step) {
    pupil.TakeNextStep();
    // The line is recorded before the condition is evaluated. Inside it, a new step would
    // short-circuit the insertion, and the same line would cause a second restart later.
    const bool isNewLine = pupil.IsGuided() && heard.insert(pupil.Line()).second;
    if (quitAt.insert(pupil.Progress()).second || isNewLine) {
      pupil.Restart();
      pupil.Launch();
    }
  }
  // A set is sorted, so this lists every step value seen, in ascending order. Seeing 99 causes one
  // last restart, which means the check below looks at a freshly launched hub.
  EXPECT_THAT(quitAt, ElementsAre(0, 3, 5, 8, 10, 13, 15, 20, 30, 99));
  EXPECT_TRUE(pupil.CanTap("PNL_HubWorld/Friends"));
}

TEST(Tutorial, TheBackKeyAtEveryLineNeitherSkipsNorBreaksAStep) {
  Pupil pupil({.tutorialStep = 0, .areasCompleted = 1});
  std::set<std::string> refused;
  for (int step = 0; step < 60 && (pupil.Progress() != 99 || pupil.IsGuided()); ++step) {
    // Each line gets the back key once and must still be there 0.8 seconds later. On the next turn
    // it is no longer new, so the step is taken normally.
    if (const std::string line = pupil.IsGuided() ? pupil.Line() : ""; !line.empty() && refused.insert(line).second) {
      pupil.Back();
      pupil.RunFor(0.8);
      EXPECT_TRUE(pupil.IsGuided() && pupil.Line() == line) << line;
    } else if (pupil.Progress() == 30 && !pupil.IsGuided() && pupil.CanTap("PNL_HubWorld/Collection")) {
      pupil.Tap("PNL_HubWorld/Collection");
      pupil.RunFor(0.8);
    } else {
      pupil.TakeNextStep();
    }
  }
  EXPECT_EQ(pupil.Progress(), 99);
  EXPECT_TRUE(pupil.CanTap("PNL_HubWorld/Play"));
}

TEST(Tutorial, TheCollectionsLessonEndsForAPlayerWhoHasSwazzleAlready) {
  Pupil pupil({.tutorialStep = 30, .areasCompleted = 1, .equippedBean = "Swazzle"});
  // Five taps have to take the account from 30 to 99, although the bean to be equipped is on
  // already.
  for (int step = 0; step < 5; ++step)
    pupil.FollowTheHand();
  EXPECT_EQ(pupil.Progress(), 99);
  EXPECT_TRUE(pupil.CanTap("PNL_HubWorld/Play"));
}

TEST(Tutorial, TheNameCardOpensOnlyWhenThePlayersOwnCardIsTapped) {
  Pupil pupil({.tutorialStep = 15});
  // The first tap leads to the social screen, where the hand points at the player's card; the
  // second opens the name card.
  pupil.FollowTheHand();
  pupil.RunFor(1);
  ASSERT_EQ(pupil.Line(), "This is your card. Tap it!");
  EXPECT_FALSE(pupil.TryFind("UserProfileCard")) << "The name card lies open under the dimming";
  pupil.SaveScreenshot("tutorial-own-card");
  pupil.FollowTheHand();
  EXPECT_TRUE(pupil.TryFind("UserProfileCard"));
  EXPECT_TRUE(pupil.Line().starts_with("What shall we call you")) << pupil.Line();
}

TEST(Tutorial, ARefusedNameLeavesAWayOut) {
  Pupil pupil({.tutorialStep = 15});
  pupil.FollowTheHand();
  pupil.FollowTheHand();
  // The name field already has the focus when the card opens, so the key goes to it without a tap.
  pupil.PressKey(Key::Backspace);
  pupil.Tap("UserProfileCard/Save");
  pupil.RunFor(0.8);
  pupil.Tap("PNL_Popup_Error/OK");
  pupil.WaitUntilGone("PNL_Popup_Error");
  // With the popup closed, a single tap of the hand must end the lesson and unlock the hub.
  pupil.FollowTheHand();
  EXPECT_FALSE(pupil.IsGuided());
  EXPECT_TRUE(pupil.CanTap("PNL_HubWorld/Play"));
}

TEST(Tutorial, ANameTypedWhereverTheFieldIsClickedIsTheWholeName) {
  Pupil pupil({.tutorialStep = 15});
  pupil.FollowTheHand();
  pupil.FollowTheHand();
  ASSERT_TRUE(pupil.Get<InputField>("NameField")->IsFocused());
  // This text is only shown in place of a name and must not end up in the one that is saved.
  EXPECT_TRUE(pupil.Sees("No Name Found"));
  // A player puts the caret among the letters shown before typing.
  pupil.TapAt(pupil.CenterOf("NameField") - Vec2(100, 0));
  pupil.Type("Sprout");
  pupil.SaveScreenshot("tutorial-name-typed");
  pupil.Tap("UserProfileCard/Save");
  pupil.WaitUntilGone("UserProfileCard");
  // The expression has to match the whole name, so any letters left before or after Sprout would
  // fail it.
  EXPECT_THAT(ServerService::User()->DisplayName(), ::testing::MatchesRegex("Sprout#[0-9]{3}"));
}

TEST(Tutorial, WithoutAnEventItsLessonIsSkipped) {
  Host::Title title = Testing::GameTitle();
  // The events are removed before the game starts, since the pupil takes the title in its
  // constructor.
  title.weeklyEvents.clear();
  Pupil pupil({.tutorialStep = 10}, title);
  pupil.AllowErrors("No LTEs are in the array");
  pupil.FollowTheHand();
  // One tap carries the account from 10 to 15: round three completes, then a section for the
  // missing event takes the place of WorldHudPlayEvent.
  EXPECT_THAT(pupil.completed, ElementsAre("MinigameRoundThree", "WorldHudPlayEventNonActive"));
  EXPECT_EQ(pupil.Progress(), 15);
}

TEST(Tutorial, TheBackKeyLeavesTheScreenOfAStepOpen) {
  Pupil pupil({.tutorialStep = 5});
  pupil.FollowTheHand();
  pupil.FollowTheHand();
  ASSERT_TRUE(pupil.IsGuided() && pupil.CanTap("PNL_AreaBuild/Buy"));
  // The build screen belongs to the step, so the back key must not close it and leave the hand
  // without a target.
  pupil.Back();
  pupil.RunFor(0.5);
  EXPECT_TRUE(pupil.IsGuided() && pupil.CanTap("PNL_AreaBuild/Buy"));

  pupil.FollowTheHand();
  // The purchase after the ignored key shows that the step was still waiting for its tap and had
  // not failed meanwhile.
  EXPECT_TRUE(pupil.Sees("20 %")) << "the item of the step is bought";
  EXPECT_EQ(pupil.CountLogged("_FTUEStep failed"), 0);
}

TEST(Tutorial, AnErrorPopupDuringAStepCanBeDismissedAndSoCanTheNameCard) {
  Pupil pupil({.tutorialStep = 15});
  pupil.FollowTheHand();
  pupil.FollowTheHand();
  const std::string line = pupil.Line();
  // The popup is raised directly, without a refused name, to show that one from elsewhere can be
  // closed through the dimming and leaves the step on the same line.
  UIPanel::PanelService()
      .GetPopup("Popup/Error")
      ->ShowPopup("Popups_Error_Title"_loc, "Popups_NameNotAllowed"_loc, {}, true);
  pupil.Tap("PNL_Popup_Error/OK");
  pupil.WaitUntilGone("PNL_Popup_Error");
  EXPECT_EQ(pupil.Line(), line);

  // Closing the card without saving makes the step fail. The guidance goes away and exactly one
  // error is logged.
  pupil.Tap("UserProfileCard/CloseCard");
  pupil.WaitUntilGone("PNL_Darkenator");
  EXPECT_EQ(pupil.TakeErrors("WorldHubEnterUsername_FTUEStep failed"), 1);
  EXPECT_THAT(pupil.completed, ::testing::IsEmpty()) << "a lesson that failed is not reported as completed";
}

TEST(Tutorial, AStepWhoseScreenClosesEndsItsLessonAndFreesTheHub) {
  Pupil pupil({.tutorialStep = 15});
  pupil.FollowTheHand();
  ASSERT_TRUE(pupil.IsGuided() && pupil.TryFind("PNL_Social"));
  // Closing the panel by its own method takes the screen away without the tap that the step waits
  // for. The step must then fail, not wait forever with the hub locked.
  UIPanel::PanelService().GetPanel<PNL_Social>(UIPanelIds::Social)->UI_ClosePopup_Confirm();
  pupil.WaitUntilGone("PNL_Darkenator");
  EXPECT_EQ(pupil.TakeErrors("WorldHudSocialsPNLUsernameDirectToExit_FTUEStep failed"), 1);
  pupil.WaitUntil([&] { return pupil.CanTap("PNL_HubWorld/Play"); }, "the hub");
}

TEST(Tutorial, ARefetchedAccountGoesOnFromItsOwnStep) {
  Pupil pupil({});
  ServerService::User()->SecondaryData()->NextFTUEStep = 13;
  // The changed step is saved before fetching, or the fetch would bring back the old one. From 13,
  // pressing Play completes round three and stores 15.
  pupil.Await(ServerService::User()->SaveSecondaryDataAsync("As on another device"));
  pupil.Await(Nimbrel::GameFramework::Service::Get<ServerService>()->ReFetchAllUserData());
  pupil.Tap("PNL_HubWorld/Play");
  EXPECT_THAT(pupil.completed, ElementsAre("MinigameRoundThree"));
  EXPECT_EQ(pupil.Progress(), 15);
}

TEST(Tutorial, StepsCanCloseTheBuildScreenAndStartASession) {
  Pupil pupil({});
  // The section is supplied as text and run by name. Its hands show different gestures, yet a
  // plain tap must satisfy each of them.
  Assets::Supply("Shortcuts.json", R"({"type": "FTUESection", "steps": [
    {"type": "SetAllowMultiplePanels_FTUEStep", "enable": true},
    {"type": "WorldHudDirectedToEnvironmentButton_FTUEStep", "handGesture": "DoubleTap"},
    {"type": "WorldHudEnvironmentPNLDirectToExitButton_FTUEStep", "handGesture": "SwipeLeft"},
    {"type": "WorldHudDirectedToEnvironmentButton_FTUEStep", "handGesture": "Tap"},
    {"type": "WaitTap_FTUEStep", "dialogue": "Tutorial_Plan", "handGesture": "Tap"},
    {"type": "WorldHudTransitionToWorldHudFromBuild_FTUEStep"},
    {"type": "WaitTap_FTUEStep", "dialogue": "Tutorial_Play", "handGesture": "Tap"},
    {"type": "WorldHudTransitionToMinigameSession_FTUEStep"},
    {"type": "MinigameRoundPlayed_FTUEStep"}]})");
  // The task is kept and awaited only at the end, because the section cannot finish until the taps
  // below are made.
  const Task<> section = Assets::Load<FTUESection>("Shortcuts")->RunSection();
  pupil.RunFor(0.5);
  // The taps open the build screen, close it, open it again and then dismiss the plan line, after
  // which the next step closes the screen without a tap. The fifth tap dismisses the play line,
  // and the session starts by itself.
  for (const bool isOpen : {true, false, true, false}) {
    pupil.FollowTheHand();
    EXPECT_EQ(bool(pupil.TryFind("PNL_AreaBuild")), isOpen);
  }
  pupil.FollowTheHand();
  pupil.Await(section);
  pupil.WaitFor("PNL_Minigame/Pause");
}

} // namespace
