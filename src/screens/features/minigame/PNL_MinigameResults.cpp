// What the HUD does from the end of an outro: the round's score, the session's result, and leaving.
#include "screens/features/minigame/PNL_Minigame.h"

#include "backend/ServerService.h"
#include "core/constants/GameConstants.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "events/AnalyticsEvents.h"
#include "events/AudioEvents.h"
#include "events/EventManager.h"
#include "events/QuestEvents.h"
#include "foundation/async/ExtensionMethods.h"
#include "framework/fsm/StateMachine.h"
#include "framework/services/Service.h"
#include "minigames/round/BeanPowerEffectSystem.h"
#include "minigames/round/FSM_Minigame.h"
#include "minigames/round/MinigameController.h"
#include "minigames/round/MinigameModifierSystem.h"
#include "minigames/session/MinigameService.h"
#include "player/Area.h"
#include "player/CollectablesService.h"
#include "player/WorldService.h"
#include "screens/features/effects/CounterLerp.h"
#include "screens/features/effects/FlyoutController.h"
#include "screens/features/effects/Pulser.h"
#include "screens/hub/showcases/BeanMinigameShowcase.h"
#include "ui/labels/UILocLabelBase.h"
#include "ui/localisation/LocManager.h"

using namespace Engine;
using namespace Kivo4::Events;
using namespace Nimbrel::Localisation;
using Nimbrel::Async::FireAndForget;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {
namespace {

Ref<MinigameService> Session() {
  return Service::Get<MinigameService>();
}

// Hands out the controller's own record, not a copy, so the TotalScore written by ShowGameEndScore
// is there when the record goes to MinigameCompleted. Needs a controller that has a recap.
MinigameOutcomeRecap& Recap() {
  return *MinigameController::Instance()->OutcomeRecap();
}

/// The showcase lives in the boot scene.
bool HasShowcase() {
  // In any other scene the callers must do without the showcase, so each use of its instance comes
  // after this check.
  return Scenes::Active()->Name() == GameConstants::GameInitSceneName;
}

/// As the daily quests name it.
std::string CurrentEnvironmentName() {
  // While an earlier area is being viewed, that area decides the environment and not the player's
  // progress. An id missing from the table gives an empty name.
  if (const auto world = Service::Get<WorldService>(); world->IsViewingPreviousArea()) {
    // ReportQuestProgress compares these names letter for letter with the quest's, so spelling and
    // spaces matter.
    static const std::map<std::string, std::array<std::string, 3>> areas{
        {"Grassy Forest", {"A_TumbleField", "A_CampCatastrophe", "A_LakeMoron"}},
        {"Icecap Mountain", {"A_Freezerville", "A_SpillLodge", "A_DummyPeak"}},
        {"Sandy Dunes", {"A_ZadozovSands", "A_TheMuddleRiver", "A_AreaFiftyBlunk"}},
        {"Blunkworld", {"A_JumbleCity", "A_FlubSt", "A_Blunkville"}}};
    for (const auto& [environment, ids] : areas)
      if (std::ranges::count(ids, world->PreviousAreaSettings()->AreaId) > 0)
        return environment;
    return {};
  }

  // Otherwise the last entry of the progress list is taken as the current environment; with no
  // entries the name is empty.
  const auto world = ServerService::User()->WorldPlayerData();
  if (world->EnvironmentsProgress.empty())
    return {};
  std::string name;
  // Drops the first two characters and puts a space before each capital: "X_GrassyForest" becomes
  // " Grassy Forest", and the trim below takes off the leading space.
  for (const char letter : Substring(world->EnvironmentsProgress.back()->EnvironmentId, 2))
    name += letter >= 'A' && letter <= 'Z' ? std::string{' ', letter} : std::string{letter};
  return TrimStart(name);
}

} // namespace

// The round's result

void PNL_Minigame::OnOutroEnded(const MinigamePlayableDirectorEndedEvent&) {
  FireAndForget(ShowGameEndPanel());
}

// Runs the whole result of a round in order: clear the old texts, open the containers, count the
// score, let the ending play out, then report. The recap is picked up at the start, so the report
// after all the waits is still about this round.
Task<> PNL_Minigame::ShowGameEndPanel() {
  const MinigameService::Recap recap = MinigameController::Instance()->OutcomeRecap();
  ResetScoreTexts();
  outroStateContainer->SetActive(true);
  ShowLivesRow(true);
  gameEndContainer->SetActive(true);
  gameOverContainer->SetActive(false);
  // Each round starts unrated, so an earlier answer is not reported again.
  minigameRating = EMinigameRating::None;

  // Not awaited: on a loss the death animation plays while the score is counted, and what is left
  // of it is waited for afterwards.
  AnimateLives();
  co_await ShowGameEndScore();
  // A win holds the result for 1.5 seconds. A loss waits for the death animation, or goes straight
  // on where there is no showcase.
  if (recap->IsWin())
    co_await Delay(1.5);
  else if (HasShowcase())
    co_await BeanMinigameShowcase::Instance()->AwaitDeathAnimation();
  // The rating is read only now, so a press made at any time during the count or the wait is
  // included. The count must be over, since it fills in the recap's total.
  co_await Session()->MinigameCompleted(FSM_Minigame::ActiveMinigame()->id, recap, minigameRating);
}

void PNL_Minigame::ShowLivesRow(bool shown) {
  // Without a showcase both bean images are hidden, whatever the argument says.
  if (!HasShowcase()) {
    beanLifeImage->Owner().SetActive(false);
    finalScoreScreenBeanImage->Owner().SetActive(false);
    return;
  }
  // Passing false hides the lives but leaves the camera as it is; this method only ever switches
  // it on.
  BeanMinigameShowcase::Instance()->ToggleActiveBeanLives(shown);
  if (shown)
    BeanMinigameShowcase::Instance()->BeanLifeCamera->Owner().SetActive(true);
}

void PNL_Minigame::AnimateLives() {
  if (!HasShowcase() || Recap().IsWin())
    return;
  BeanMinigameShowcase::Instance()->PlayDeathAnimation();
  // The number is asked for after the animation has been started and picks the sound to go with
  // it. Anything but 1 to 3 is logged and stays silent.
  switch (const int kind = BeanMinigameShowcase::Instance()->GetDeathTriggerNumber()) {
  case 1: return EventManager::Fire<Au_Bean_Death_Arrows>(this);
  case 2: return EventManager::Fire<Au_Bean_Death_Tombstone>(this);
  case 3: return EventManager::Fire<Au_Bean_Death_Boulder>(this);
  default: Log::Info("Couldn't find audio for {}", kind);
  }
}

Task<> PNL_Minigame::ShowGameEndScore() {
  // The count goes on from the session's score so far, not from zero.
  totalAccruedScore = Session()->SessionAccruedScore();
  WriteScore();
  const bool won = Recap().IsWin();
  completedScoreToAddLabel->Owner().SetActive(won);
  // On a win in another kind of minigame this row is hidden, but AddTimerToScore still runs, so
  // any bonus in the recap is counted all the same.
  timerScoreToAddLabel->Owner().SetActive(won && FSM_Minigame::ActiveMinigame()->IsRaceAgainstTheClock());
  beanPowerScoreToAddLabel->Owner().SetActive(won);

  // Dividing by a double keeps the fraction: 250 milliseconds give 0.25, where whole numbers would
  // give 0.
  const double pause = timeBetweenScoreTypes / 1000.0;
  if (won) {
    // The order matters: a bean power that works by percentage is reckoned on the total with
    // completion and timer already in it.
    for (const auto part :
         {&PNL_Minigame::AddCompletionToScore, &PNL_Minigame::AddTimerToScore, &PNL_Minigame::AddBeanPowerToScore}) {
      co_await (this->*part)();
      co_await Delay(pause);
    }
  }
  // The only part that is also counted after a loss.
  co_await AddRandomToScore();
  co_await Delay(won ? pause : pause + 0.5);
  // This is the running total of the session and not the round's share: 200 from before and 100
  // gained are stored as 300.
  Recap().TotalScore = totalAccruedScore;
}

// Not a coroutine itself: it sets the caption and hands CountScore's task back for the caller to
// await. The timer and bean power parts do the same.
Task<> PNL_Minigame::AddCompletionToScore() {
  completedScoreToAddLabel->SetText(LocManager::GetTextViaLocHashID("Minigame_Completion"_loc));
  return CountScore(completedScoreToAdd, Recap().CompletionScore, completionScoreTimer);
}

Task<> PNL_Minigame::AddTimerToScore() {
  timerScoreToAddLabel->SetText(LocManager::GetTextViaLocHashID("Minigame_Skill"_loc));
  return CountScore(timerScoreToAdd, Recap().TimerBonusScore, timerScoreTimer);
}

Task<> PNL_Minigame::AddBeanPowerToScore() {
  const auto power = Service::Get<CollectablesService>()->GetEquipedBeanPower();
  // With no power equipped the row, shown by ShowGameEndScore for every win, is hidden again and
  // the score stays as it is.
  if (!power) {
    beanPowerScoreToAddLabel->Owner().SetActive(false);
    return CompletedTask();
  }
  // The power's name makes the key of its text; a key without a row shows "Not found" instead.
  const LocID name("N_" + power->Name());
  beanPowerScoreToAddLabel->SetTextDirectly(LocManager::FindRow(name) ? LocManager::GetTextViaLocHashID(name)
                                                                      : "Not found");

  const auto powers = BeanPowerEffectSystem::Instance();
  const auto score = static_cast<float>(totalAccruedScore);
  // The percentage value is a factor on the whole total, so the total is taken off again to get
  // the change: 1.5 on 300 gives 150, and 0.5 gives -150. Zero means there is no such factor, and
  // the other two values are added together instead.
  const int amount = powers->PercentageScorePowerValue() != 0
                         ? static_cast<int>(powers->PercentageScorePowerValue() * score - score)
                         : powers->ContinuousScorePowerValue() + powers->SingularScorePowerValue();
  return CountScore(beanPowerScoreToAdd, amount, beanPowerScoreTimer, true);
}

Task<> PNL_Minigame::AddRandomToScore() {
  const MinigameScoreVariable extra = Recap().ScoreVariable;
  // Worked out before the count, which may run past it. With 25 to add in 0.2 seconds the step is
  // 2, so 300 climbs to 326 and is then set to 325 below.
  const int target = totalAccruedScore + extra.amount;
  // The enum's name is itself the text key, so renaming a value also changes which text is looked
  // up.
  randomScoreVariableToAddLabel->Set(LocID(EnumName(extra.varId)));
  co_await CountScore(randomScoreToAdd, extra.amount, randomScoreTimer);
  totalAccruedScore = target;
  WriteScore();
}

Task<> PNL_Minigame::CountScore(Label amountLabel, int amount, float seconds, bool risingWithPlus) {
  // The sign is always written, so an amount of zero reads "+0".
  amountLabel->SetText(fmt::format("{:+}", amount));
  amountLabel->SetColor(amount < 0 ? lossColour : gainColour);
  // Reckons with 60 frames a second: 100 points in 0.2 seconds are 8.33 a frame, cut to a step of
  // 8.
  const float perFrame = static_cast<float>(amount) / (seconds * 60);
  // The step is never below 1. Zero seconds make the quotient infinite or not a number, which must
  // not be cast, so the step is 1 then too. A negative amount also lands on 1, so -50 takes 50
  // frames whatever the time given.
  const int step = std::isfinite(perFrame) && perFrame > 1 ? static_cast<int>(perFrame) : 1;
  const int target = totalAccruedScore + amount;
  // An amount of zero never enters the loop, so only the amount's own label is written.
  while (amount >= 0 ? totalAccruedScore < target : totalAccruedScore > target) {
    totalAccruedScore += amount >= 0 ? step : -step;
    WriteScore(amount >= 0 && risingWithPlus);
    co_await EndOfFrame();
  }
}

void PNL_Minigame::WriteScore(bool withPlus) {
  // "Score" is the caption's own word, in English as in every other language.
  const std::string caption = LocManager::GetTextViaLocHashID("Minigame_Score"_loc);
  // A total below 1 is written as 0, while the member keeps its real value for the counting that
  // follows.
  accruedScoreLabel->SetText(totalAccruedScore < 1 ? caption + " 0"
                             : withPlus            ? fmt::format("{} +{}", caption, totalAccruedScore)
                                                   : fmt::format("{} {}", caption, totalAccruedScore));
}

void PNL_Minigame::ResetScoreTexts() {
  for (const Label& label : {completedScoreToAddLabel, completedScoreToAdd, timerScoreToAddLabel, timerScoreToAdd,
                             beanPowerScoreToAdd, randomScoreToAdd})
    label->SetText("");
  // These two are localised labels and are cleared through an empty id, not through their text.
  beanPowerScoreToAddLabel->Set(LocID());
  randomScoreVariableToAddLabel->Set(LocID());
}

void PNL_Minigame::Rate(EMinigameRating rating) {
  const auto minigame = FSM_Minigame::ActiveMinigame();
  // With no active minigame the press is neither kept nor reported.
  if (!minigame)
    return;
  // A later press replaces this for the round's report, but every press sends its own analytics
  // event.
  minigameRating = rating;
  // The score sent is the one counted up to the moment of the press, which may be partway through
  // the count.
  EventManager::Fire(this, Analytics::AnalyticsMinigameRatedEvent{minigame->id, EnumName(rating),
                                                                  static_cast<float>(totalAccruedScore),
                                                                  MinigameModifierSystem::CurrentModifierName()});
}

// Going on

void PNL_Minigame::ProgressToNextMinigameState(const ContinueMinigameFlowNoLifePopup&) {
  // Both ways on are started without waiting, so the event's sender is not held up by them.
  if (Session()->Lives() > 0) {
    FireAndForget(ContinueToNextMinigameState());
  } else {
    ResetScoreTexts();
    FireAndForget(ShowGameOverPanel());
  }
}

Task<> PNL_Minigame::ContinueToNextMinigameState() {
  // The ad is not awaited; the change of round goes on beside it.
  FireAndForget(Session()->TryShowInterstitialAdMinigameRound());
  co_await Delay(0.3);
  ResetScoreTexts();
  ShowLivesRow(false);
  // Awaited so that the old round is fully unloaded before loading begins.
  co_await FSM_Minigame::FSM().ChangeStateAsync(RoundState::Unload);
  FSM_Minigame::FSM().ChangeState(RoundState::Load);
}

// The session's result

Task<> PNL_Minigame::ShowGameOverPanel() {
  // Hidden until IncreaseCoinsDecreaseScoreLabels has settled the coins, as the exit reads the
  // amount to fly from there.
  claimButton->SetActive(false);
  EventManager::Fire<MinigameFinalScoreScreenPresentedEvent>(this);
  gameEndContainer->SetActive(false);
  gameOverContainer->SetActive(true);
  if (HasShowcase())
    BeanMinigameShowcase::Instance()->FinalScoreScreenCamera->Owner().SetActive(true);
  ShowLivesRow(false);
  totalSessionScoreLabel->SetText(std::to_string(Session()->SessionAccruedScore()));
  minigamesCompletedCountLabel->SetText(std::to_string(Session()->SessionMinigamesPlayed()));
  earnedCoinsLabel->SetText("0");

  co_await IncreaseCoinsDecreaseScoreLabels();
  ReportQuestProgress();
  // Of the playlist modes, only this one has its result sent from here, after the coin count and
  // the quest events.
  if (Session()->PlaylistMode() == EPlaylistModes::OneVsOne)
    co_await Session()->SendOneVsOneResultToBackend();
}

Task<> PNL_Minigame::IncreaseCoinsDecreaseScoreLabels() {
  sessionScoreContainer->SetActive(true);
  // From here on a new touch skips ahead, and closing the window sends the session first. It stays
  // set after this method ends, which tells the exit button that there are coins to fly.
  endRoundSequenceRunning = true;
  // Long enough to read the score before it turns into coins.
  for (const double until = Time::Now() + 1.2; Time::Now() < until && !forceStopendRoundSequence;)
    co_await NextFrame();
  earnedCoinsPulser->StartPulse(Vec3(1), 0.5f, 0, pulseScalar, pulseFrequency);
  EventManager::Fire<Au_EOR_Coin_Reward>(this);

  const int earned = Session()->SessionCoinsEarned();
  // Spreads the count over about 30 frames: a score of 900 falls by 30 a frame. Below 30 the
  // division gives 0, and the minimum of 1 keeps the loop moving.
  const int step = std::max(Session()->SessionAccruedScore() / 30, 1);
  for (int removed = 0; totalAccruedScore - removed > 0 && !forceStopendRoundSequence;) {
    removed += step;
    // The last step can overshoot: 100 falls by 3 a frame, and after 34 steps 102 have been
    // removed, which is shown as 0 and not -2.
    totalSessionScoreLabel->SetText(std::to_string(std::max(totalAccruedScore - removed, 0)));
    // Whole coins only, and never more than the session earned, even if the points removed would
    // come to more.
    earnedCoinsLabel->SetText(std::to_string(std::min(removed / MinigameService::PointsRequiredForCoin, earned)));
    co_await EndOfFrame();
  }

  // What flies to the counter is what was earned, however far the count came.
  currentCoinsGained = earned;
  sessionScoreContainer->SetActive(false);
  earnedCoinsLabel->SetText(std::to_string(earned));
  // Cleared so that the touch which cut the count short does not also cut short what comes after
  // it.
  forceStopendRoundSequence = false;
  claimButton->SetActive(true);
  claimButton->GetComponent<Button>()->SetInteractable(true);
}

void PNL_Minigame::ReportQuestProgress() {
  const auto quests = ServerService::User()->DailyQuestData();
  // Exactly 1000 is enough. The three checks stand apart, so one session can fire all three
  // events.
  if (Session()->SessionAccruedScore() >= 1000)
    EventManager::Fire(this, QuestScoreThousandPointsCompletedEvent{EDailyQuestID::ScoreOneThousandPointsInAdventure});
  if (quests->SpecificBeanRequired == ServerService::User()->CoreData()->EquippedBean)
    EventManager::Fire(this, QuestAdventureWithBeanCompletedEvent{EDailyQuestID::AdventureWith});
  if (quests->SpecificEnvironmentAdventureRequired == CurrentEnvironmentName())
    EventManager::Fire(this, QuestAdventureInEnvironmentCompletedEvent{EDailyQuestID::AdventureIn});
}

// Leaving

Task<> PNL_Minigame::UI_ExitToHubButtonPressed() {
  // Tests and sets the flag in one go, before anything is awaited, so a second press during the
  // coin flight ends here. OnHidden clears it for the next session.
  if (std::exchange(leaving, true))
    co_return;
  // False when quitting from the pause menu in the middle of a round, so no coins fly then.
  if (endRoundSequenceRunning)
    co_await FlyCoinsToCounter();

  if (const auto modifiers = MinigameModifierSystem::Instance()) {
    modifiers->OnPostMinigame();
    modifiers->ResetAll();
  }
  // Read before the toggle below changes it, because the ad call still needs to know where the
  // exit came from.
  const bool fromPauseMenu = Session()->MinigamePaused();
  if (fromPauseMenu)
    Session()->TogglePauseGame();
  FireAndForget(Session()->TryShowInterstitialAdMinigameQuit(fromPauseMenu));
  FireAndForget(MinigameController::Instance()->QuitToHub());
}

void PNL_Minigame::SendSessionBeforeQuit() {
  // The first flag covers the result screen up to the end of the coin flight, the second
  // everything after the exit is pressed. In the middle of a round neither is set, and nothing is
  // sent.
  if (endRoundSequenceRunning || leaving)
    App().FinishBeforeQuit(Session()->SendMinigameSessionToBackend());
}

Task<> PNL_Minigame::FlyCoinsToCounter() {
  claimButton->GetComponent<Button>()->SetInteractable(false);
  // Counting starts from the number on the counter, so it does not jump; if that text is no
  // number, the user's coins are taken.
  const auto owned =
      static_cast<float>(TryParseInt(totalCoinLabel->GetText()).value_or(ServerService::User()->Currency().Coins()));
  const auto gained = static_cast<float>(currentCoinsGained);
  const float leavingTime = flyoutController->FlyoutDuration();
  const float flightTime = flyoutController->TweenDuration();

  // The press on the claim button is no wish to skip what it starts.
  forceStopendRoundSequence = false;
  totalCoinsPulser->StartPulse(Vec3(1), leavingTime, flightTime, pulseScalar, pulseFrequency);
  // Both counts take as long as the coins take to leave, but the total starts one flight later,
  // when the first should arrive. With 40 earned and 100 owned, one runs from 40 to 0 and the
  // other from 100 to 140.
  earnedConterLerp->StartConter(leavingTime, gained, 0, 0);
  totalCounterLerp->StartConter(leavingTime, owned, owned + gained, flightTime);
  co_await flyoutController->BeginFlyout(currentCoinsGained);
  // A touch during the flight also skips this last pause.
  if (!forceStopendRoundSequence)
    co_await Delay(0.5);
  // Cleared together, so later touches are ignored; until the panel is hidden, leaving alone makes
  // a closing window send the session.
  endRoundSequenceRunning = forceStopendRoundSequence = false;
}

} // namespace Kivo4
