/*
 * Plays whole game sessions from the outside: most tests tap from the hub into a round, decide it,
 * and follow the result back to the hub. `SessionGame` prepares a title and an account, starts in
 * the hub, and offers the steps that the tests share. Checks then compare three views of the same
 * state: the texts on screen, the session service and round controller, and the coins, gems and
 * calls that the host has noted. Order matters within a round, because an outcome counts only once
 * the intro is over, and a result must be awaited before the session has settled it. Each game is
 * built anew, so changes that a test makes to records, powers or playlists are made after its game
 * has started.
 */
#include "backend/ServerService.h"
#include "backend/models/functions/SocialFunctions.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Timeline.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Files.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "minigames/round/BeanPowerEffectSystem.h"
#include "minigames/round/FSM_Minigame.h"
#include "minigames/round/MinigameController.h"
#include "minigames/round/MinigameControllerState.h"
#include "minigames/session/MinigameService.h"
#include "minigames/simulator/MinigameSimulator.h"
#include "player/CollectablesService.h"
#include "player/PlayerSettingsService.h"
#include "screens/features/minigame/PNL_Minigame.h"
#include "screens/hub/showcases/BeanMinigameShowcase.h"
#include "support/Game.h"
#include "support/HostClient.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Kivo4;
using Nimbrel::GameFramework::Service;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

using Ids = std::vector<std::string>;
// The ids are also the keys of the minigames' records, and with SCN_ before them the keys of their
// scenes, so a test can look up either from the same constant.
constexpr char Buttons[] = "MG_RedButtonFrenzy";
constexpr char Seeds[] = "MG_SeedTray";
constexpr char Bee[] = "MG_BeeRound";

// Gives every playlist the same minigames and lives, so that a test knows what it will play
// whichever area, event or challenge the session starts from.
Host::Title TitleWhosePlaylistsAllHold(const Ids& minigames, int lives) {
  Host::Title title = Testing::GameTitle();
  for (auto& playlist : title.settings.MinigamesPlaylistSettings) {
    // The settings hold the playlists by shared pointer. The copy comes before the two writes so
    // that they reach this title's playlist and not one that something else may hold.
    playlist = std::make_shared<MGPlaylistSettings>(*playlist);
    playlist->MinigameIds = minigames;
    playlist->PlayerLives = lives;
  }
  return title;
}

/// The playlists of the areas after the first hold only `later`, and every other playlist only `own`: the first area's,
/// the events' and the challenges'.
Host::Title TitleWhoseLaterAreasHold(const Ids& own, const Ids& later) {
  // The playlists are this title's own copies from here on, so the loop below can write through
  // their pointers.
  Host::Title title = TitleWhosePlaylistsAllHold(own, 3);
  // Areas are matched to playlists by id, and the first area of the first environment is told
  // apart by its pointer. A playlist whose id a later area shares with the first one would
  // therefore get `later` too.
  for (const auto& environment : title.world)
    for (const auto& area : environment->Areas)
      for (auto& playlist : title.settings.MinigamesPlaylistSettings)
        if (area != title.world.at(0)->Areas.at(0) && playlist->PlaylistId == area->PlaylistId)
          playlist->MinigameIds = later;
  return title;
}

// Gives the points that no listed part of the recap explains, such as those from a bean's power.
// With 100 points before the round, a total of 285, and parts of 100, 30 and 5, it gives 285 - 100
// - 135 = 50.
int PointsBeyondItsParts(const MinigameOutcomeRecap& recap, int scoreBefore) {
  return recap.TotalScore - scoreBefore - recap.CompletionScore - recap.TimerBonusScore - recap.ScoreVariable.amount;
}

/// The score counts up in whole steps, and keeps what the last step of each part carried it over.
auto IsAbout(int points) {
  // The range is open upwards only: IsAbout(150) takes 150 to 179, and 149 fails. A test can so
  // tell a bonus of 150 from none, but not two amounts that lie less than 30 apart.
  return testing::AllOf(testing::Ge(points), testing::Lt(points + 30));
}

// Decides whether the account owns the item that keeps interstitials away. Removed is the default,
// so that no advert lies over the screens of a test that is not about adverts.
enum class Interstitials { Removed, Shown };

/// Starts in the hub.
class SessionGame : public Testing::Game {
public:
  explicit SessionGame(const Ids& minigames, Testing::AccountSetup account = {}, int lives = 3,
                       Interstitials interstitials = Interstitials::Removed)
      : SessionGame(TitleWhosePlaylistsAllHold(minigames, lives), std::move(account), interstitials) {}
  // Takes a finished title, for tests whose playlists differ from one another or whose events are
  // changed. The other constructor ends up here as well.
  SessionGame(Host::Title title, Testing::AccountSetup account, Interstitials interstitials = Interstitials::Removed)
      : Game({}, std::move(title)) {
    if (interstitials == Interstitials::Removed)
      account.items.emplace_back("AdRemoval");
    // The account has to be complete and with the host before the start in the hub, so the advert
    // item is added above and not afterwards.
    host->PrepareNextAccount(std::move(account));
    StartInHub();
  }

  static MinigameService& Session() { return *Service::Get<MinigameService>(); }
  static MinigameController& Round() { return *MinigameController::Instance(); }
  // Gives the record itself and not a copy. Tests change it, for instance to make a minigame need
  // tilt, and the session sees the change when it next picks a minigame.
  MinigameData& Record(const std::string& id) { return *Await(Session().GetMinigameDataById(id)); }

  /// Skips the intro, and gives the minigame's id.
  std::string EnterRound() {
    WaitFor("PNL_Minigame/Intro");
    TapAt({20, 480});
    // The pause button tells that the intro has gone. Tests may decide the round from here on,
    // while an outcome triggered earlier would be ignored.
    WaitFor("PNL_Minigame/Pause");
    return FSM_Minigame::ActiveMinigame()->id;
  }
  /// Waits for the session to have settled the round in play.
  const MinigameOutcomeRecap& AwaitResult() {
    // The count is read when the call starts, so the call must come before the round is settled.
    // Called later, it would wait for the round after.
    const int played = Session().SessionMinigamesPlayed();
    WaitUntil([played] { return Session().SessionMinigamesPlayed() > played; }, "the round's result");
    return *Session().OutcomesHistory().back();
  }
  // The outcome's task is detached because it needs frames to go on, and it is the waiting in
  // AwaitResult that runs them. The returned recap is the session's own entry and not a copy.
  const MinigameOutcomeRecap& Decide(EMinigameOutcome outcome) {
    Round().TriggerMinigameOutcome(outcome, 0).Detach();
    return AwaitResult();
  }
  const MinigameOutcomeRecap& Win() { return Decide(EMinigameOutcome::Win); }
  const MinigameOutcomeRecap& Lose() { return Decide(EMinigameOutcome::Lose); }

  // Turns an object's place in the round's world into the point on the screen where a finger must
  // go. It needs a round in play, whose camera it uses.
  Vec2 PlaceOf(std::string_view path) const {
    return Round().Camera()->WorldToScreenPoint(Find(path)->GetTransform().Position());
  }
  // Looks for a loose button afresh before each tap, since a fastened one is no longer found under
  // that name. The loop ends when the round has an outcome, which is before the session settles
  // it, so AwaitResult can still follow.
  void FastenEveryButton() {
    while (!Round().OutcomeRecap()) {
      TapAt(PlaceOf("LooseButton"));
      RunFor(0.15);
    }
  }

  // Leaves by the buttons a player would use, so it needs a round in play with nothing lying over
  // its pause button.
  void Quit() {
    Tap("PNL_Minigame/Pause");
    Tap("PauseMenu/Quit");
    WaitFor("Main/Play");
  }
  // Counts the calls with exactly this name since the game began, over all its sessions.
  long CallsOf(const std::string& name) const { return std::ranges::count(host->calls, name); }
};

TEST(SessionJourney, WinsEarnTheCoinsThatBuildAnItem) {
  // One life makes the fourth round, in which nothing is tapped, the last. The 70 coins alone do
  // not pay for the item that costs 100, so the three wins must earn at least 30.
  SessionGame game({Buttons}, {.coins = 70}, 1);
  game.Tap("Main/Play");
  int score = 0;
  for (int round = 0; round < 3; ++round) {
    game.EnterRound();
    game.FastenEveryButton();
    const MinigameOutcomeRecap& recap = game.AwaitResult();
    ASSERT_TRUE(recap.IsWin());
    EXPECT_GT(recap.TimerBonusScore, 0);
    // The three parts must explain the whole gain of a win without a bean, apart from what the
    // counting steps carry over.
    EXPECT_THAT(PointsBeyondItsParts(recap, score), IsAbout(0));
    score = recap.TotalScore;
    EXPECT_EQ(game.TextOf("RoundResult/Score"), fmt::format("Score {}", score));
  }
  game.SaveScreenshot("round-won");

  game.EnterRound();
  // A lost round adds neither completion nor timer points, so only its variable amount is added to
  // the running score.
  score += game.AwaitResult().ScoreVariable.amount;
  game.Tap("PNL_Popup_NoMoreLives/Close");
  game.WaitFor("SessionResult/Claim");
  game.SaveScreenshot("session-result");
  EXPECT_EQ(game.TextOf("SessionResult/Played"), "4");
  // Ten points make one coin and the rest is dropped: a score of 457 earns 45.
  EXPECT_EQ(game.TextOf("SessionResult/Earned"), std::to_string(score / 10));
  game.Tap("SessionResult/Claim");
  game.WaitFor("Main/Play");
  const int coins = 70 + score / 10;
  EXPECT_EQ(game.host->Coins(), coins);
  // The host has the coins at once, but the counter takes time to reach them, so its text is
  // waited for and not compared straight away.
  game.WaitUntil([&] { return game.TextOf("CoinCounter") == std::to_string(coins); }, "the new balance");

  game.Tap("Main/Build");
  game.Tap("HayBales/Buy");
  game.WaitFor("A_TumbleField/HayBales");
  EXPECT_EQ(game.host->Coins(), coins - 100);
}

TEST(SessionJourney, EveryThirdRoundIsFasterAndTheNextSessionStartsAfresh) {
  SessionGame game({Buttons, Seeds, Bee});
  game.Tap("Main/Play");
  Ids played;
  // Three rounds with one loss among them: all run at the default timer, and the lives go from 3
  // to 2. The order of the minigames is left open, but each must come once.
  for (const EMinigameOutcome outcome : {EMinigameOutcome::Win, EMinigameOutcome::Lose, EMinigameOutcome::Win}) {
    played.push_back(game.EnterRound());
    EXPECT_EQ(game.Round().StartTimer(), FSM_Minigame::ActiveMinigame()->defaultDifficultyTimer);
    game.Decide(outcome);
  }
  EXPECT_THAT(played, UnorderedElementsAre(Buttons, Seeds, Bee));
  EXPECT_EQ(game.Session().Lives(), 2);

  game.WaitForText("Faster!");
  game.RunFor(0.4);
  game.SaveScreenshot("faster");
  game.EnterRound();
  EXPECT_LT(game.Round().StartTimer(), FSM_Minigame::ActiveMinigame()->defaultDifficultyTimer);
  game.Lose();
  game.SaveScreenshot("round-lost");
  // Waits for whichever comes first, the announcement or the next intro. Checking at once would
  // prove nothing, as the announcement might still have been on its way.
  game.WaitUntil([&] { return game.Sees("Faster!") || game.TryFind("PNL_Minigame/Intro"); });
  EXPECT_FALSE(game.Sees("Faster!"));
  game.EnterRound();
  // Four rounds have been played and the level is still 1, so the step up belongs to the third
  // round and not to each one after it.
  EXPECT_EQ(game.Round().DifficultyLevel(), 1);
  game.Quit();

  game.Tap("Main/Play");
  game.EnterRound();
  // Level, lives and score must all be back at their starting values, although the session before
  // was left at level 1 with a single life.
  EXPECT_EQ(game.Round().DifficultyLevel(), 0);
  EXPECT_EQ(game.Session().Lives(), 3);
  EXPECT_EQ(game.Session().SessionAccruedScore(), 0);
  // The second call comes while the first is still leaving. With the earlier Quit, two sessions
  // were left, so the host must have exactly two calls and not three.
  for (int i = 0; i < 2; ++i)
    game.Round().QuitToHub().Detach();
  game.WaitFor("Main/Play");
  EXPECT_EQ(game.CallsOf("MinigameSessionCompleted"), 2);
}

TEST(SessionJourney, APauseInMidGestureChangesNothing) {
  SessionGame game({Buttons});
  game.Tap("Main/Play");
  game.EnterRound();
  game.RunFor(0.3);
  EXPECT_FALSE(game.TryFind("PNL_Minigame/Developer"));
  // Calls the handler directly, because the developer's buttons are not on the screen for this
  // player. The handler itself has to refuse.
  game.Get<PNL_Minigame>("PNL_Minigame")->UI_DebugWinButtonPressed();
  EXPECT_FALSE(game.Round().OutcomeRecap()) << "only a developer's button decides a round";
  // The finger goes down on the button and stays there. The pause is therefore asked of the
  // session and not tapped in the menu.
  game.PressAt(game.PlaceOf("LooseButton"));
  game.Session().PauseGame();
  // Both values are taken after the pause began. The timer must not move from here, and the same
  // object must still be the loose button after the finger lifts, which shows that the release
  // fastened nothing.
  const float timer = game.Round().CurrentTimer();
  const auto button = game.Find("LooseButton");
  game.RunFor(0.5);
  game.Release();
  game.SaveScreenshot("paused");
  game.RunFor(2);
  EXPECT_EQ(game.Round().CurrentTimer(), timer);
  EXPECT_EQ(game.Find("LooseButton"), button);

  game.Tap("PauseMenu/Settings");
  game.Tap("PNL_Settings/Close");
  game.Tap("PauseMenu/Resume");
  // The gesture that was broken off must not block later ones: the round can still be won by
  // tapping.
  game.FastenEveryButton();
  EXPECT_TRUE(game.AwaitResult().IsWin());
}

// The popup's score is the session's, which is where the last round's count ended: a round that takes points away
// can leave less than an earlier round showed.
TEST(SessionJourney, OutOfLivesShowsTheScoreThatTheLastRoundsCountEndedOn) {
  struct Case {
    std::vector<int> extras;
    int score;
  };
  // The session's score does not fall below zero. With -10 and then 5, the first round stays at 0
  // and the second ends on 5, where a plain sum would give -5. With 10 and then -5 the score goes
  // down from 10 to 5.
  for (const auto& [extras, score] : {Case{{5, -5}, 0}, Case{{10, -5}, 5}, Case{{-10, 5}, 5}, Case{{5, 10}, 15}}) {
    // There are as many lives as rounds, so the last loss is the one that opens the popup.
    SessionGame game({Buttons}, {}, static_cast<int>(extras.size()));
    game.Tap("Main/Play");
    for (const int extra : extras) {
      game.EnterRound();
      game.Round().TriggerMinigameOutcome(EMinigameOutcome::Lose, 0).Detach();
      // The recap exists as soon as the outcome is triggered, but is counted later. Replacing its
      // amount in between lets the test choose the points of a lost round.
      game.Round().OutcomeRecap()->ScoreVariable = {EMinigameScoreVariable::MGSV_Loss_0, {}, extra};
      game.AwaitResult();
    }
    game.WaitFor("PNL_Popup_NoMoreLives");
    const std::string shown = game.TextOf("PNL_Popup_NoMoreLives/Score");
    EXPECT_EQ(shown, std::to_string(score)) << fmt::format("{}", fmt::join(extras, ", "));
    EXPECT_EQ(game.TextOf("RoundResult/Score"), "Score " + shown);
  }
}

// The question comes at the end of each round's count; what the player answers there starts nothing of the next game.
TEST(SessionJourney, InAnEventRoundTheGameAfterWasThatFairKeepsItsTimerFullUntilItsPlay) {
  // The only minigame is the same in both rounds, so its id cannot tell them apart. The number of
  // rounds played does that below.
  SessionGame game({"MG_Bunting"}, {}, 3, Interstitials::Shown);
  game.Tap("Main/Events");
  game.Tap("PNL_Events/Play");
  game.EnterRound();
  ASSERT_EQ(game.Session().PlaylistMode(), EPlaylistModes::LTE);
  game.Round().TriggerMinigameOutcome(EMinigameOutcome::Lose, 0).Detach();
  game.Tap(game.WaitFor("RoundResult/Fair"));
  // The intro of the first round would match the panel alone. Asking also for one settled round
  // makes sure that this is the second.
  game.WaitUntil([&] { return game.Session().SessionMinigamesPlayed() == 1 && game.TryFind("PNL_Minigame/Intro"); },
                 "the next game's intro");
  EXPECT_EQ(FSM_Minigame::ActiveMinigame()->id, "MG_Bunting");
  int frames = 0;
  // Steps one frame at a time so that the timer is compared in each frame of the intro. The limit
  // of 600 keeps a stuck intro from looping for ever.
  for (; frames < 600 && !game.TryFind("PNL_Minigame/Play"); ++frames) {
    ASSERT_EQ(game.Round().CurrentTimer(), game.Round().StartTimer());
    game.RunFrames();
  }
  EXPECT_GT(frames, 60) << "The intro stays a while";
  // Play may have begun within the last frame, so the timer is allowed to have lost a little.
  EXPECT_NEAR(game.Round().CurrentTimer(), game.Round().StartTimer(), 0.05);
  game.SaveScreenshot("event-bunting-after-fair");
}

TEST(SessionJourney, TheBackKeyClosesTheOutOfLivesPopupAsItsCloseDoes) {
  SessionGame game({Buttons}, {}, 1);
  game.Tap("Main/Play");
  game.EnterRound();
  game.Lose();
  game.WaitFor("PNL_Popup_NoMoreLives");
  game.RunFor(0.6);
  game.Back();
  game.WaitUntilGone("PNL_Popup_NoMoreLives");
  game.WaitFor("SessionResult/Claim");
  EXPECT_EQ(game.TextOf("SessionResult/Played"), "1");
  game.Tap("SessionResult/Claim");
  game.WaitFor("Main/Play");
}

TEST(SessionJourney, TheBackKeyClosesTheSettingsOverThePauseMenuAndThenResumes) {
  SessionGame game({Buttons});
  game.Tap("Main/Play");
  game.EnterRound();
  game.Back();
  game.WaitFor("PauseMenu/Settings");
  game.Tap("PauseMenu/Settings");
  game.RunFor(0.6);
  game.Back();
  game.WaitUntilGone("PNL_Settings");
  game.RunFor(0.6);
  // The back key must have closed the settings alone. Had the pause menu below taken the same
  // press, the game would be running again here.
  EXPECT_TRUE(game.Session().MinigamePaused());
  EXPECT_TRUE(game.CanTap("PauseMenu/Resume"));

  game.Back();
  game.WaitUntilGone("PauseMenu");
  EXPECT_FALSE(game.Session().MinigamePaused());
  game.FastenEveryButton();
  EXPECT_TRUE(game.AwaitResult().IsWin());
}

TEST(SessionJourney, QuittingWithTheHostDownReachesTheHubAndDropsThePendingOutcome) {
  SessionGame game({Buttons});
  game.Tap("Main/Play");
  game.WaitFor("PNL_Minigame/Intro");
  // This loss comes during the intro and must be dropped, so the round that follows starts without
  // an outcome.
  game.Round().TriggerMinigameLose();
  game.EnterRound();
  EXPECT_FALSE(game.Round().OutcomeRecap()) << "An outcome during the intro must not count.";

  // This win is left pending while the player pauses and quits. The 1.2 seconds run below are
  // longer than its 1, so it would have come due if leaving had not dropped it.
  game.Round().TriggerMinigameWin(1);
  game.Tap("PNL_Minigame/Pause");
  game.host->reachable = false;
  game.AllowErrors("");
  game.Tap("PauseMenu/Quit");
  game.WaitFor("PNL_ErrorRetry");
  game.RunFor(1.2);
  game.Tap("PNL_ErrorRetry/Close");
  game.WaitFor("Main/Play");
  // The outro is the first thing an accepted outcome leads to, so none in the log means that the
  // pending win never took hold.
  EXPECT_EQ(game.CountLogged("Entering Outro State"), 0);

  game.host->reachable = true;
  game.Tap("Main/Play");
  EXPECT_EQ(game.EnterRound(), Buttons);
}

TEST(SessionJourney, PausingAndQuittingAgainWhileLeavingSendsTheSessionOnce) {
  SessionGame game({Buttons});
  game.Tap("Main/Play");
  game.EnterRound();
  const auto hud = game.Get<PNL_Minigame>("PNL_Minigame");
  // No frame runs between the two presses, so the second pause and quit arrive while the first is
  // still leaving. The screen's handlers are called directly because its buttons could not be
  // tapped that fast.
  for (int press = 0; press < 2; ++press) {
    hud->UI_TogglePauseGameBtnPressed();
    hud->UI_ExitToHubButtonPressed().Detach();
  }
  game.WaitFor("Main/Play");
  // Gives a second call to the host time to show itself before the calls are counted.
  game.RunFor(1);
  EXPECT_EQ(game.CallsOf("MinigameSessionCompleted"), 1);
  EXPECT_FALSE(game.Session().MinigamePaused());
  // Leaving asks once for the quit's advert, which a player without adverts is not shown.
  EXPECT_EQ(game.CountLogged("Interstitial Ad not available"), 1);
}

TEST(SessionJourney, QuittingDuringTheOutroEndsTheRoundThereAndSettlesNoResult) {
  SessionGame game({Buttons});
  game.Tap("Main/Play");
  game.EnterRound();
  game.Round().TriggerMinigameOutcome(EMinigameOutcome::Lose, 0).Detach();
  // Leaves the outro begun but not finished, so that the quit below falls in the middle of it.
  game.RunFor(0.3);
  // With the host away, leaving waits past the end of the outro, which would have gone on to settle the round.
  game.host->reachable = false;
  game.AllowErrors("");
  game.Get<PNL_Minigame>("PNL_Minigame")->UI_ExitToHubButtonPressed().Detach();
  game.WaitFor("PNL_ErrorRetry");
  // Long enough for the outro to have ended while the error popup holds up the leaving. The count
  // of played rounds would be 1 if it had gone on to settle.
  game.RunFor(6);
  EXPECT_EQ(game.Session().SessionMinigamesPlayed(), 0);
  game.Tap("PNL_ErrorRetry/Close");
  game.WaitFor("Main/Play");

  game.host->reachable = true;
  game.Tap("Main/Play");
  EXPECT_EQ(game.EnterRound(), Buttons);
}

TEST(SessionJourney, QuittingDuringAnOutroWithoutATimelineSettlesNoResultEither) {
  SessionGame game({Buttons});
  game.Tap("Main/Play");
  game.EnterRound();
  // Such an outro ends two seconds after it began.
  for (const auto& state : Scenes::FindAll<MinigameControllerState>(Search::All))
    if (const auto timeline = state->Timeline())
      timeline->DestroyComponent();
  game.RunFor(0.1);
  // The host is slow to take the session, so that leaving outlasts the outro.
  game.host->answerDelays["MinigameSessionCompleted"] = 4;
  game.Round().TriggerMinigameOutcome(EMinigameOutcome::Lose, 0).Detach();
  game.RunFor(0.3);
  game.Get<PNL_Minigame>("PNL_Minigame")->UI_ExitToHubButtonPressed().Detach();
  // The quit has now waited 3 seconds for an answer that takes 4, and the outcome was triggered
  // 3.3 seconds ago. The two-second outro is thus over while the player is still leaving, which is
  // the moment to check.
  game.RunFor(3);
  EXPECT_EQ(game.Session().SessionMinigamesPlayed(), 0);
  game.WaitFor("Main/Play");
  EXPECT_EQ(game.CallsOf("MinigameSessionCompleted"), 1);
}

TEST(SessionJourney, ABeanAddsPointsOnceInEachSessionAndItsTimeToEveryRound) {
  SessionGame game({Buttons}, {.equippedBean = "Flimp"});
  // The power is shared with the game, so the effects inserted below count in the rounds that
  // follow.
  const auto power = Service::Get<CollectablesService>()->GetEquipedBeanPower();
  for (const auto& [kind, seconds] :
       {std::pair{EMainMinigameComponent::Tap, 2.f}, {EMainMinigameComponent::Draw, 5.f}}) {
    const auto effect = std::make_shared<MinigameModifierEffects>();
    effect->Effect = EModifierEffect::TapTimeAdjustment;
    effect->GameModeSpecific = kind;
    effect->Value = seconds;
    // Each effect goes in before the last one, which needs a list that is not empty, and keeps
    // that last one at the end.
    power->BeanPowerEffectList.insert(power->BeanPowerEffectList.end() - 1, effect);
  }
  // Plays one round and gives the points that came from the bean. Of the two time effects only the
  // one for tapping fits this minigame, so its timer gains 2 seconds and not 7.
  const auto pointsFromPower = [&] {
    game.EnterRound();
    EXPECT_EQ(game.Round().StartTimer(), game.Record(Buttons).defaultDifficultyTimer + 2);
    // Read before the win, because afterwards the session's score already contains the round.
    const int before = game.Session().SessionAccruedScore();
    return PointsBeyondItsParts(game.Win(), before);
  };

  game.Tap("Main/Play");
  EXPECT_THAT(pointsFromPower(), IsAbout(150));
  // The 150 points were spent in the round before. The time, checked within the same helper, is
  // granted again.
  EXPECT_THAT(pointsFromPower(), IsAbout(0));
  game.EnterRound();
  game.Quit();
  game.Tap("Main/Play");
  EXPECT_THAT(pointsFromPower(), IsAbout(150));
}

TEST(SessionJourney, ABeanSavesALifeButNotInAChallenge) {
  SessionGame game({Seeds, Buttons}, {.equippedBean = "Kerfloo"});
  // The first effect's value is the chance that a life is saved, and 1 makes it certain.
  Service::Get<CollectablesService>()->GetEquipedBeanPower()->BeanPowerEffectList.at(0)->Value = 1;
  game.Tap("Main/Play");
  // However many lives the bean saves, the session keeps them all.
  for (int loss = 0; loss < 4; ++loss) {
    game.EnterRound();
    game.Lose();
    EXPECT_EQ(game.Session().Lives(), 3);
  }
  game.EnterRound();
  game.Quit();

  // A challenge ignores the saving power even at a chance of 1: the same losses that left 3 lives
  // above now lead to 2 and then 1.
  game.Session().StartMinigamesSession("opponent", true);
  Ids played;
  for (int lives = 2; lives > 0; --lives) {
    played.push_back(game.EnterRound());
    game.Lose();
    EXPECT_EQ(game.Session().Lives(), lives);
  }
  played.push_back(game.EnterRound());
  // A challenge plays its list in order and begins again at its end, so the third round brings the
  // first minigame back.
  EXPECT_THAT(played, ElementsAre(Seeds, Buttons, Seeds));
}

namespace {

/// The beans of the lives row, shown or not, that stand with no death prop over them.
int StandingInTheRow() {
  // These are animation states in which a bean is about to fall or has fallen. A bean may be in
  // one of them without its prop showing, so the two are checked separately.
  static const std::set<std::string> fallen{"SeesArrow", "SeesTombstone", "SeesBoulder", "Toppled", "Gone", "Squashed"};
  int standing = 0;
  // Needs the showcase to exist, and relies on each bean's last child being its death prop.
  for (const auto& bean : BeanMinigameShowcase::Instance()->Owner().FindDescendant("Row")->Children()) {
    const bool struck = bean->Children().back()->ActiveSelf();
    standing += !struck && !fallen.contains(bean->GetComponentInChildren<Animator>()->CurrentState().name);
  }
  return standing;
}

} // namespace

TEST(SessionJourney, TheStageShowsTheEquippedBeanAndCuesItAsItWouldThePlacedOne) {
  SessionGame game({Buttons}, {.equippedBean = "Swazzle"});
  // The body's colour tells which bean it is, as it can be read both from the actor on the stage
  // and from the bean's template.
  const auto bodyColour = [](const GameObject& bean) {
    return bean.FindDescendant("Body")->GetComponent<MeshRenderer>()->GetColor();
  };
  game.Tap("Main/Play");
  game.EnterRound();
  const auto actors = game.FindAll("Set/Actor");
  // Exactly one actor: the equipped bean must stand in for the placed one and not beside it.
  ASSERT_EQ(actors.size(), 1u);
  EXPECT_EQ(bodyColour(*actors[0]), bodyColour(*Assets::Load<Template>("CH_Swazzle_01")->Root()));
  game.Round().TriggerMinigameOutcome(EMinigameOutcome::Win, 0).Detach();
  game.RunFor(0.5);
  // The actor was fetched before the outcome, so this also shows that the same bean is cued and
  // not a new one put in its place.
  EXPECT_EQ(actors[0]->GetComponent<Animator>()->CurrentState().name, "Cheer");
}

TEST(SessionJourney, ABeanGoesOnSavingLivesAndTheRowKeepsThemStanding) {
  SessionGame game({Buttons}, {.equippedBean = "Kerfloo"});
  Service::Get<CollectablesService>()->GetEquipedBeanPower()->BeanPowerEffectList.at(0)->Value = 1;
  game.Tap("Main/Play");
  // A saved life keeps its bean in the row of three, however many are saved.
  for (int loss = 1; loss <= 4; ++loss) {
    game.EnterRound();
    game.Lose();
    // Four losses would use up three lives, so the count can only hold if the saved lives are
    // really given back each time.
    EXPECT_EQ(game.Session().Lives(), 3) << loss;
    EXPECT_EQ(StandingInTheRow(), 3) << loss;
  }
  game.EnterRound();
  game.Quit();
}

TEST(SessionJourney, LivesBeyondTheLongestRowLeaveItStandingUntilTheyAreLost) {
  SessionGame game({Buttons}, {.equippedBean = "Kerfloo"}, 12);
  // A reference into the power that is in use, so that writing to it between rounds changes the
  // chance for the next loss.
  float& chanceToSave = Service::Get<CollectablesService>()->GetEquipedBeanPower()->BeanPowerEffectList.at(0)->Value;
  game.Tap("Main/Play");
  // The row holds ten beans; a saved life and the two lost lives beyond them have no bean to strike.
  for (const auto& [save, lives, standing] : {std::tuple{1.f, 12, 10}, {0.f, 11, 10}, {0.f, 10, 10}, {0.f, 9, 9}}) {
    chanceToSave = save;
    game.EnterRound();
    game.Lose();
    EXPECT_EQ(game.Session().Lives(), lives);
    // The count of 10 stays through 12, 11 and 10 lives, and falls to 9 with the first loss that
    // has a bean in the row.
    EXPECT_EQ(StandingInTheRow(), standing) << lives;
  }
  game.EnterRound();
  game.Quit();
}

TEST(SessionJourney, TheLivesRowShowsTheLivesLeftAfterEveryLossAndRevive) {
  SessionGame game({Buttons}, {.gems = 1000, .equippedBean = "Kerfloo"});
  float& chanceToSave = Service::Get<CollectablesService>()->GetEquipedBeanPower()->BeanPowerEffectList.at(0)->Value;
  const auto expectRowOf = [&](int lives) {
    SCOPED_TRACE(lives);
    EXPECT_EQ(game.Session().Lives(), lives);
    EXPECT_EQ(StandingInTheRow(), lives);
  };
  // Takes its picture 3 seconds after the loss, when the row is on show. The round must not be
  // settled by then, because AwaitResult begins to count only when it is called.
  const auto loseAndLook = [&](std::string_view shot) {
    game.Round().TriggerMinigameOutcome(EMinigameOutcome::Lose, 0).Detach();
    game.RunFor(3);
    game.SaveScreenshot(shot);
    game.AwaitResult();
    game.RunFor(0.1);
  };
  game.Tap("Main/Play");
  chanceToSave = 1;
  game.EnterRound();
  loseAndLook("lives-row-saved");
  expectRowOf(3);

  chanceToSave = 0;
  // With the chance at 0 each loss takes a life, down to 0, where the popup offers the revive.
  for (int lives = 2; lives >= 0; --lives) {
    game.EnterRound();
    loseAndLook(fmt::format("lives-row-{}-left", lives));
    expectRowOf(lives);
  }
  game.Tap("PNL_Popup_NoMoreLives/Advert");
  game.Tap("SimulatedRewardedAdvert/Accept");
  game.EnterRound();
  // A revive gives one life and not the three of the start, and the row must set a single bean up
  // again.
  expectRowOf(1);

  game.Lose();
  game.Tap("PNL_Popup_NoMoreLives/Gems");
  game.EnterRound();
  expectRowOf(1);
  // A win takes no life, so the revived bean must still stand while the row is shown.
  game.Round().TriggerMinigameWin();
  game.RunFor(3);
  game.SaveScreenshot("lives-row-revived");
  expectRowOf(1);
}

TEST(SessionJourney, GemsReviveTheLastLifeUntilTheyRunShort) {
  // The price comes from the catalogue, which is there only after the start. The account therefore
  // begins without gems and gets them below.
  SessionGame game({Buttons}, {.gems = 0}, 1);
  const int price = ServerService::GetCatalogItem("kivo4_minigameLife_0")->VirtualCurrencyPrices().begin()->second;
  // One gem more than the price pays for one revive and leaves 1, so the second attempt falls
  // short.
  game.host->Prepare(game.host->PlayerId(), {.gems = price + 1});
  // The gems were changed at the host, so the device has to fetch the inventory before it can know
  // of them.
  game.Await(ServerService::User()->FetchInventory());
  game.Tap("Main/Play");
  game.EnterRound();
  game.Lose();
  game.RunFor(0.6);
  game.SaveScreenshot("revive");
  EXPECT_EQ(game.TextOf("Gems/Cost"), std::to_string(price));
  game.Tap("PNL_Popup_NoMoreLives/Gems");
  game.EnterRound();
  EXPECT_EQ(game.Session().Lives(), 1);
  EXPECT_EQ(game.host->Gems(), 1);

  game.Lose();
  game.Tap("PNL_Popup_NoMoreLives/Gems");
  game.WaitFor("PNL_NoCurrency");
  game.RunFor(0.6);
  game.SaveScreenshot("revive-short");
  EXPECT_FALSE(game.TryFind("PNL_Popup_NoMoreLives/Advert"));
  game.Tap("PNL_NoCurrency/Close");
  game.Tap("PNL_Popup_NoMoreLives/Decline");
  game.Tap("SessionResult/Claim");
  game.WaitFor("Main/Play");
  // Being short of gems paused the game, and ending the session by declining must take that pause
  // back.
  EXPECT_FALSE(game.Session().MinigamePaused());
  EXPECT_EQ(game.host->Gems(), 1);
}

TEST(SessionJourney, AnInterstitialComesAfterTheThirdRoundAndNotAgainWithinItsCoolDown) {
  SessionGame game({Buttons}, {}, 3, Interstitials::Shown);
  game.Tap("Main/Play");
  // Three rounds are won without an advert between them, or entering the next one would not work.
  // The advert is due only after the third.
  for (int round = 0; round < 3; ++round) {
    game.EnterRound();
    game.Win();
  }
  game.WaitFor("SimulatedInterstitial");
  game.RunFor(1);
  game.SaveScreenshot("interstitial");
  EXPECT_TRUE(game.Session().MinigamePaused());
  game.Tap("SimulatedInterstitial/Accept");
  game.EnterRound();
  EXPECT_FALSE(game.Session().MinigamePaused());
  game.Win();
  game.EnterRound();
  game.Quit();
  // The count covers the fourth round and the quit as well, so neither brought a second advert.
  EXPECT_EQ(game.CountLogged("Ad opened (Interstitial)"), 1);
}

TEST(SessionJourney, AnAdvertRevivesOnlyWhenWatchedAndQuittingShowsAnInterstitial) {
  SessionGame game({Buttons}, {}, 1, Interstitials::Shown);
  game.Tap("Main/Play");
  game.EnterRound();
  game.Lose();
  game.Tap("PNL_Popup_NoMoreLives/Advert");
  game.Tap("SimulatedRewardedAdvert/Decline");
  game.RunFor(1);
  // A declined advert gives no life but leaves the popup open, so that the same button can be
  // tapped again.
  EXPECT_EQ(game.Session().Lives(), 0);

  game.Tap("PNL_Popup_NoMoreLives/Advert");
  game.WaitFor("SimulatedRewardedAdvert/Accept");
  game.SaveScreenshot("advert-watched");
  game.Tap("SimulatedRewardedAdvert/Accept");
  game.EnterRound();
  EXPECT_EQ(game.Session().Lives(), 1);

  game.Tap("PNL_Minigame/Pause");
  game.Tap("PauseMenu/Quit");
  game.Tap("SimulatedInterstitial/Decline");
  game.WaitFor("Main/Play");
  EXPECT_FALSE(game.Session().MinigamePaused());
}

TEST(SessionJourney, AReviveByAdvertOrGemsGoesOnAfterTooFewGemsPausedTheGame) {
  // Each way gets its own game, because both must start from the pause that too few gems left
  // behind.
  for (const std::string way : {"Advert", "Gems"}) {
    SCOPED_TRACE(way);
    SessionGame game({Buttons}, {.gems = 0}, 1);
    game.Tap("Main/Play");
    game.EnterRound();
    game.Lose();
    game.Tap("PNL_Popup_NoMoreLives/Gems");
    game.Tap("PNL_NoCurrency/Close");
    // Closing the message about the gems does not resume the game. The revive has to, which the
    // last check confirms.
    EXPECT_TRUE(game.Session().MinigamePaused());
    if (way == "Gems") {
      game.host->Prepare(game.host->PlayerId(), {.gems = 100});
      game.Await(ServerService::User()->FetchInventory());
      game.Tap("PNL_Popup_NoMoreLives/Gems");
    } else {
      game.Tap("PNL_Popup_NoMoreLives/Advert");
      game.Tap("SimulatedRewardedAdvert/Accept");
    }
    game.EnterRound();
    EXPECT_EQ(game.Session().Lives(), 1);
    EXPECT_FALSE(game.Session().MinigamePaused());
  }
}

TEST(SessionJourney, TheReviveWaitsThroughAVisitToTheStoreAndARefusedPurchase) {
  SessionGame game({Buttons}, {.gems = 0}, 1);
  game.Tap("Main/Play");
  game.EnterRound();
  game.Lose();
  game.Tap("PNL_Popup_NoMoreLives/Gems");
  game.Tap("PNL_NoCurrency/ToStore");
  game.WaitFor("PNL_Store");
  game.RunFor(1);
  game.SaveScreenshot("store-over-revive");
  // The popup's own counter must lie under the store's, not show beside it.
  EXPECT_EQ(game.CenterOf("PNL_Popup_NoMoreLives/GemCounter"), game.CenterOf("PNL_Store/GemCounter"));
  // The gems arrive while the store is open, as if bought there, and the revive must still be
  // waiting when it closes.
  game.host->Prepare(game.host->PlayerId(), {.gems = 100});
  game.Await(ServerService::User()->FetchInventory());
  game.Tap("PNL_Store/Close");

  // The gems are spent elsewhere, which this device does not know.
  game.host->Prepare(game.host->PlayerId(), {.gems = 0});
  // The device still believes in 100 gems and so sends the purchase, which the host refuses. The
  // player gets a message, no life is given, and the popup stays for another try.
  game.Tap("PNL_Popup_NoMoreLives/Gems");
  game.Tap("PNL_Popup_Default/OK");
  EXPECT_GT(game.TakeErrors("too few gems"), 0);
  EXPECT_EQ(game.Session().Lives(), 0);

  game.host->Prepare(game.host->PlayerId(), {.gems = 100});
  game.Await(ServerService::User()->FetchInventory());
  game.Tap("PNL_Popup_NoMoreLives/Gems");
  game.EnterRound();
  EXPECT_EQ(game.Session().Lives(), 1);
  EXPECT_FALSE(game.Session().MinigamePaused());
}

TEST(SessionJourney, ADefenderInAnotherAreaPlaysTheChallengesOrderAndWins) {
  // Alice has completed three areas and Bob's account none that the test sets, so the order played
  // must come from the challenge and not from her own area.
  SessionGame game({Seeds, Bee, Buttons}, {.areasCompleted = 3, .name = "Alice#111"}, 1);
  const Testing::HostClient bob(game.host->Host(), "Bob's device");
  game.host->Prepare(bob.Id(), {.name = "Bob#222"});
  // The two must be friends before the challenge: Bob asks from his device, and Alice accepts from
  // the one under test.
  bob.Run<FriendshipRequest>({.FriendDisplayName = "Alice#111", .RequestType = EFriendTag::Requesting});
  game.Await(ServerService::Execute<FriendshipRequest>(
      {.FriendDisplayName = "Bob#222", .RequestType = EFriendTag::Accepting}));
  for (const int score : {-1, 150})
    bob.Run<SetOneVsOneState>({.OpponentPlayfabMasterId = game.host->PlayerId(),
                               .OneVsOneTag = EOneVsOneRoleTag::Kivo4AttackerTag,
                               .AchievedScore = score});
  // Noted before the challenge is answered, so that the prize of 5 gems can be told from what the
  // account had.
  const int gems = game.host->Gems();

  game.Tap("Main/Friends");
  game.Tap("Respond");
  // Alice has one life, so the loss in the third round ends her session. The two wins before it
  // must be enough against Bob's 150.
  for (const auto& [id, outcome] :
       {std::pair{Seeds, EMinigameOutcome::Win}, {Bee, EMinigameOutcome::Win}, {Buttons, EMinigameOutcome::Lose}}) {
    EXPECT_EQ(game.EnterRound(), id);
    game.Decide(outcome);
  }
  game.WaitForText("One Vs One Won");
  game.RunFor(1.5);
  game.SaveScreenshot("challenge-won");
  EXPECT_EQ(game.host->Gems(), gems + 5);
  game.Tap("PNL_Popup_PurchaseSuccessful/Close");
  game.Tap("SessionResult/Claim");
  game.WaitFor("Main/Play");
}

TEST(SessionJourney, WithTiltOffNeitherThePlaylistNorAPowerBringsATiltGame) {
  SessionGame game({Buttons, Seeds}, {.equippedBean = "Quibbot"});
  game.Record(Buttons).requiresGyroscope = true;
  Service::Get<PlayerSettingsService>()->SetGyroMinigamesEnabled(false);

  // With both minigames needing tilt nothing is left to play: the start logs one error and no
  // session begins.
  game.Record(Seeds).requiresGyroscope = true;
  game.Tap("Main/Play");
  EXPECT_EQ(game.TakeErrors("has no minigame that can be played"), 1);
  EXPECT_FALSE(game.Session().MinigamesSessionRunning());

  game.Record(Seeds).requiresGyroscope = false;
  game.Tap("Main/Play");
  EXPECT_EQ(game.EnterRound(), Seeds);
  // Picks again while the session runs, as the bean's power could bring in another minigame. It
  // must still not be the one that needs tilt.
  EXPECT_EQ(game.Session().PickMinigame()->id, Seeds);
}

TEST(SessionJourney, APowerBringsAMinigameThatOnlyOtherPlaylistsHold) {
  // The first area holds only the seeds, so any other minigame in its session must have come
  // through the power.
  SessionGame game(TitleWhoseLaterAreasHold({Seeds}, {Bee, Buttons}), {.equippedBean = "Quibbot"});
  game.Tap("Main/Play");
  EXPECT_EQ(game.EnterRound(), Seeds);
  game.Win();
  EXPECT_EQ(game.EnterRound(), Buttons);
  // The log names the added minigame once, so the second round is not a chance pick from the
  // session's own list.
  EXPECT_EQ(game.CountLogged("Added new minigame to playlist: MG_RedButtonFrenzy"), 1);
}

TEST(SessionJourney, TheLivesRowStandsCloseAroundTheMiddleOfItsPicture) {
  for (const int lives : {1, 3, 5}) {
    SCOPED_TRACE(lives);
    SessionGame game({Buttons}, {}, lives);
    game.Tap("Main/Play");
    game.EnterRound();
    game.Round().TriggerMinigameWin();
    // The question appears while the row is on show, so it serves as the sign that the picture can
    // be measured.
    game.WaitForText("Was that fair?");
    game.RunFor(1);
    game.SaveScreenshot(fmt::format("lives-row-{}", lives));
    const auto showcase = BeanMinigameShowcase::Instance();
    // Places across the picture from 0 at the left edge to 1 at the right, in the order of the
    // row.
    std::vector<float> across;
    for (const auto& bean : game.Find("Lives/Row")->Children())
      across.push_back(showcase->BeanLifeCamera->WorldToViewportPoint(bean->GetTransform().Position()).x);
    ASSERT_EQ(across.size(), static_cast<std::size_t>(lives));
    // The middle between the first and last bean must be the middle of the picture: 0.42 and 0.58
    // give 0.5. With one life both are the same bean.
    EXPECT_NEAR((across.front() + across.back()) / 2, 0.5f, 0.01f);
    EXPECT_GT(across.front(), 0.35f);
    EXPECT_LT(across.back(), 0.65f);
    game.AwaitResult();
  }
}

TEST(SessionJourney, AMinigameWithoutASceneIsLeftOut) {
  SessionGame game({Buttons, Seeds});
  // Renames the loaded record to an id for which there is no scene, which makes the minigame known
  // but unplayable.
  game.Record(Buttons).SetId("MG_RedButton");
  // Starts from a copy of a playlist that exists, so that only the minigames differ and the
  // session's own playlist stays as it was.
  const auto start = [&](Ids minigames) {
    const auto playlist = std::make_shared<MGPlaylistSettings>(*game.Session().FindPlaylistOrFirst({}));
    playlist->MinigameIds = std::move(minigames);
    game.Session().StartMinigamesSession(playlist, EPlaylistModes::Default, false);
  };

  start({"MG_RedButton"});
  // With no playable minigame the session must end by itself and leave the hub ready to use.
  game.WaitUntil([&] { return !game.Session().MinigamesSessionRunning() && game.CanTap("Main/Play"); }, "the hub");
  start({"MG_RedButton", Seeds});
  EXPECT_EQ(game.EnterRound(), Seeds);
  // One error for each of the two starts: the broken minigame is reported both when it is alone
  // and when another takes its place.
  EXPECT_EQ(game.TakeErrors("MG_RedButton cannot be played"), 2);
}

TEST(SessionJourney, AMinigameWhoseTextsAreMissingShowsItsOwn) {
  SessionGame game({Buttons});
  // Reads a stored file as text and puts the new name in place of the key, then also replaces the
  // minigame's id where it stands inside. The result is a working copy under an id for which no
  // texts exist.
  const auto copy = [](const std::string& key, const std::string& name) {
    const std::string text = Assets::ReadBytes(*Assets::GetCatalogue().Find(key, ".json"));
    return Replace(Replace(text, key, name), Buttons, "MG_Nameless");
  };
  Assets::Supply("SCN_MG_Nameless.json", copy("SCN_" + std::string(Buttons), "SCN_MG_Nameless"), {"MGScene"});
  Json record = ParseJson(copy(Buttons, "MG_Nameless"));
  record["fallbackTitle"] = "Nameless";
  record["fallbackAction"] = "Press it";
  Assets::Supply("MG_Nameless.json", JsonText(record));
  // The new record has to be loaded before a playlist may name it.
  game.Await(game.Session().GetMinigameDataById("MG_Nameless"));
  const auto playlist = std::make_shared<MGPlaylistSettings>(*game.Session().FindPlaylistOrFirst({}));
  playlist->MinigameIds = {"MG_Nameless"};
  game.Session().StartMinigamesSession(playlist, EPlaylistModes::Default, false);
  game.WaitFor("PNL_Minigame/Intro");
  game.RunFor(0.5);
  EXPECT_TRUE(game.Sees("Nameless") && game.Sees("Press it"));
}

TEST(SessionJourney, AMinigameWithABrokenControllerSpendsNoOneTimePower) {
  SessionGame game({Buttons, Seeds}, {.equippedBean = "Chumbly"});
  const auto bonus = std::make_shared<MinigameModifierEffects>();
  bonus->Effect = EModifierEffect::PointAdjustmentOneTime;
  bonus->Value = 7;
  bonus->OneTimeEffect = true;
  auto& effects = Service::Get<CollectablesService>()->GetEquipedBeanPower()->BeanPowerEffectList;
  // Put first in the list, ahead of the bean's own effects.
  effects.insert(effects.begin(), bonus);
  Assets::Supply("SCN_MG_Broken.json", R"({"objects": [{"name": "Controller", "MinigameInputs": {},
                                            "MinigameController": {}}]})",
                 {"MGScene"});
  // The record now leads to the scene supplied above, whose controller is there but has nothing
  // set.
  game.Record(Buttons).SetId("MG_Broken");
  const auto playlist = std::make_shared<MGPlaylistSettings>(*game.Session().FindPlaylistOrFirst({}));
  playlist->MinigameIds = {"MG_Broken", Seeds};
  game.Session().StartMinigamesSession(playlist, EPlaylistModes::Default, false);
  EXPECT_EQ(game.EnterRound(), Seeds);
  // The bonus of 7 is still held for the round that can be played. Spending it on the broken one
  // would have lost it, since it counts only once.
  EXPECT_EQ(BeanPowerEffectSystem::Instance()->SingularScorePowerValue(), 7);
  EXPECT_GE(game.TakeErrors("MG_Broken cannot be played"), 1);
}

TEST(SessionJourney, AnOutcomeBeforePlayIsIgnoredAndTheRoundStillEnds) {
  SessionGame game({Buttons});
  game.Tap("Main/Play");
  game.WaitFor("PNL_Minigame/Intro");
  game.Round().TriggerMinigameOutcome(EMinigameOutcome::Lose, 0).Detach();
  game.RunFor(0.5);
  EXPECT_EQ(game.Session().SessionMinigamesPlayed(), 0);
  game.EnterRound();
  // The loss from the intro must neither end the round nor come back later, so the win is what
  // counts.
  EXPECT_TRUE(game.Win().IsWin());
}

TEST(SessionJourney, WithoutAnEventARoundNamesNoneAndSaysThatTheListIsEmpty) {
  using namespace Kivo4::Analytics;
  using Nimbrel::Events::EventManager;
  Host::Title title = TitleWhosePlaylistsAllHold({Seeds}, 3);
  // Events come from two places in the title, and both must be empty for the list to be so.
  title.settings.LimitedTimeEventArray.clear();
  title.weeklyEvents.clear();
  SessionGame game(std::move(title), {});
  std::vector<std::string> named;
  EventManager::Listen<AnalyticsMinigameStartEvent>(
      [&](const AnalyticsMinigameStartEvent& event) { named.push_back("start " + event.LteEventName); });
  EventManager::Listen<AnalyticsMinigameEndEvent>(
      [&](const AnalyticsMinigameEndEvent& event) { named.push_back("end " + event.LteEventName); });
  // Takes the errors already logged on the way to the hub, so that the two checks below count only
  // those of the round's start and end.
  game.TakeErrors("No LTEs are in the array! Panic");
  game.Tap("Main/Play");
  game.EnterRound();
  EXPECT_GE(game.TakeErrors("No LTEs are in the array! Panic"), 1);
  game.Lose();
  EXPECT_GE(game.TakeErrors("No LTEs are in the array! Panic"), 1);
  EXPECT_THAT(named, ElementsAre("start ", "end "));
  game.AllowErrors("No LTEs are in the array! Panic");
}

TEST(SessionJourney, ARecordedRoundReplaysToTheSameOutcome) {
  SessionGame game({Seeds});
  const auto playlist = std::make_shared<MGPlaylistSettings>(*game.Session().FindPlaylistOrFirst({}));
  MinigameSimulator::Instance()->StartRecordingThroughDebugPanel(playlist);
  game.EnterRound();
  for (const std::string colour : {"Red", "Yellow"}) {
    // Drags each seed to the pot of its own colour along four points in the world, since a
    // straight line would run into the canes. The finger rests a moment on the pot before it lets
    // go.
    game.PressAt(game.PlaceOf(colour + "Seed"));
    for (const Vec3& roundTheCanes : {Vec3(1.4, 1.7, 0), Vec3(1.2, 0.2, 0), Vec3(-1.5, 0, 0), Vec3(-1.9, -2, 0)})
      game.MoveTo(game.Round().Camera()->WorldToScreenPoint(roundTheCanes), 0.35);
    game.MoveTo(game.PlaceOf(colour + "Pot"), 0.4);
    game.RunFor(0.1);
    game.Release();
  }
  ASSERT_TRUE(game.AwaitResult().IsWin());
  // One round played gives one recording, kept in a folder named after the minigame.
  ASSERT_EQ(Files::List(game.DataFolder() / "Kivo4Sim" / Seeds).size(), 1u);
  game.EnterRound();
  game.Round().QuitToHub().Detach();
  game.WaitFor("Main/Play");

  // The test makes no gesture in the replayed round, so the win can come only from the recording.
  MinigameSimulator::Instance()->StartSimulator(playlist);
  game.EnterRound();
  EXPECT_TRUE(game.AwaitResult().IsWin());
  EXPECT_EQ(game.CountLogged("Simulation SUCCESSFUL."), 1);
  game.EnterRound();
  // The single recording has been used up, so the next round is an ordinary one and the simulator
  // has stopped.
  EXPECT_TRUE(MinigameSimulator::IsIdle());
  // Takes a minigame's id and not a path: a name that climbs out of the folder is refused with an
  // exception.
  EXPECT_THROW(MinigameSimulator::GetLastSessionsForMinigame("../Kivo4Sim"), ArgumentException);
}

} // namespace

// A friend who is never away answers a challenge at once, and a challenge lost is paid then and there: the popup says,
// in the player's language, where the coins beyond the result's come from.
TEST(SessionJourney, AChallengeLostAtOnceShowsItsPrizeAndTheCounterGrowsByNoMore) {
  SessionGame game({Buttons, Seeds, Bee}, {.coins = 180, .name = "Alice#111"});
  game.ChooseLanguage("German");
  game.Await(ServerService::Execute<FriendshipRequest>(
      {.FriendDisplayName = "Robo Pinto", .RequestType = EFriendTag::Requesting}));
  game.Tap("Main/Friends");
  game.Tap("FriendsTab/Cloned-Robo Pinto");
  game.Tap("FriendProfileCard/Challenge");
  // The number of losses is left to the session's lives, so the loop does not depend on how many a
  // challenge gives.
  do {
    game.EnterRound();
    game.Lose();
  } while (game.Session().Lives() > 0);
  game.WaitForText("Duell verloren");
  game.RunFor(1);
  game.SaveScreenshot("challenge-lost");
  // The prize is read from the settings and not written here, so the test holds when the amount
  // changes.
  const int prize = Kivo4ServerSettings::Settings()->Shared.OneVsOneLoserReward.at(0).Amount;
  EXPECT_TRUE(game.Sees(std::to_string(prize)));
  EXPECT_TRUE(game.Sees("Münzen"));
  game.Tap("PNL_Popup_PurchaseSuccessful/Close");
  game.WaitFor("SessionResult/Claim");
  // Read before the claim, because the screen is gone afterwards.
  const int earned = std::stoi(game.TextOf("SessionResult/Earned"));
  game.Tap("SessionResult/Claim");
  game.WaitFor("Main/Play");
  // The prize is added once. With 4 coins earned and a prize of 50, the counter must end on 180 +
  // 4 + 50 = 234.
  const std::string coins = std::to_string(180 + earned + prize);
  game.WaitUntil([&] { return game.TextOf("CoinCounter") == coins; }, "the result's coins and the prize");
  EXPECT_EQ(game.host->Coins(), 180 + earned + prize);
}

// The hub comes only once the round's scene has gone, so that its buttons never stand on what is left of it.
TEST(SessionJourney, AfterCollectTheHubShowsItsLandBeforeItsButtons) {
  SessionGame game({Seeds}, {}, 1);
  game.Tap("Main/Play");
  game.EnterRound();
  game.Lose();
  game.Tap("PNL_Popup_NoMoreLives/Close");
  game.Tap("SessionResult/Claim");
  // Stops in the very first frame in which the hub's button exists, so the checks below see that
  // moment and not a later, tidier one.
  for (int frame = 0; frame < 600 && !game.TryFind("Main/Play"); ++frame)
    game.RunFrames();
  ASSERT_TRUE(game.TryFind("Main/Play"));
  EXPECT_FALSE(game.TryFind("RedPot")) << "The round's scene is still there under the hub";
  EXPECT_TRUE(game.TryFind("A_TumbleField(Clone)"));
}

// The session goes to the host when the player leaves its result, and a window closed there leaves it as well: closed
// on the result, or while the coins fly after Collect, the host pays them once.
TEST(SessionJourney, AWindowClosedOnTheResultKeepsItsCoinsForTheNextStart) {
  for (const bool collected : {false, true}) {
    SessionGame game({Buttons}, {.coins = 70}, 1);
    game.Tap("Main/Play");
    game.EnterRound();
    game.Win();
    game.EnterRound();
    game.Lose();
    game.Tap("PNL_Popup_NoMoreLives/Close");
    game.WaitFor("SessionResult/Claim");
    const int earned = std::stoi(game.TextOf("SessionResult/Earned"));
    // With no coins earned, the balance checked below would look the same whether the host had
    // paid or not.
    ASSERT_GT(earned, 1);
    // The answer comes after the coins have flown, when leaving would send the session too.
    game.host->answerDelays["MinigameSessionCompleted"] = 3;
    if (collected)
      game.Tap("SessionResult/Claim");
    // The answer takes 3 seconds, so after a claim the window closes with the call still under
    // way. Closing must not send the session again, and without a claim it must send it for the
    // first time.
    game.CloseWindow();
    EXPECT_EQ(game.host->Coins(), 70 + earned) << "collected " << collected;
    EXPECT_EQ(game.CallsOf("MinigameSessionCompleted"), 1) << "collected " << collected;

    // The next start has to show the balance that the host keeps, with the coins neither lost nor
    // paid twice.
    game.Restart();
    game.StartInHub();
    EXPECT_EQ(game.TextOf("CoinCounter"), std::to_string(70 + earned)) << "collected " << collected;
  }
}
