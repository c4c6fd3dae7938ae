/*
 * Runs the HUD of a round by answering events: OnShown subscribes, OnStateChanged swaps the
 * loading, intro and play containers, and OnUpdate polls the controller for the clock. The intro's
 * delay and the play button both ask for play through TryGoToPlayState; the state machine's event
 * then comes back to OnStateChanged, which does the visible switch. Pausing takes the same round
 * trip, by way of MinigameService and OnPauseToggled. The flags endRoundSequenceRunning,
 * forceStopendRoundSequence and leaving are shared with the score and exit code, so a touch or a
 * press here can shorten or be barred by what runs there.
 */
#include "screens/features/minigame/PNL_Minigame.h"

#include "backend/ServerService.h"
#include "core/constants/UIPanelIds.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/input/Input.h"
#include "engine/reflect/Register.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Application.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "foundation/async/ExtensionMethods.h"
#include "framework/fsm/StateMachine.h"
#include "framework/services/Service.h"
#include "minigames/round/FSM_Minigame.h"
#include "minigames/round/MinigameController.h"
#include "minigames/round/MinigameModifierSystem.h"
#include "minigames/session/MinigameService.h"
#include "screens/features/effects/CounterLerp.h"
#include "screens/features/effects/FlyoutController.h"
#include "screens/features/effects/Pulser.h"
#include "ui/labels/UILocLabelBase.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Kivo4::Events;
using namespace Kivo4::UIEffects;
using namespace Nimbrel::Localisation;
using Nimbrel::Async::FireAndForget;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {
namespace {

// Asks for the user at each call, so the button handlers follow the present role, while the
// buttons themselves are shown or hidden only in OnShown.
bool IsDeveloper() {
  return ServerService::User()->IsDevUser();
}

/// The localised text, or else the minigame's own fallback in the plain label.
void ShowIntroText(UILocLabelBase& localised, Text& plain, LocID text, const std::string& fallback) {
  // Exactly one of the two labels is given something to show. Both are written each time, so a
  // fallback from the previous minigame cannot stay beside a localised text.
  const bool missing = text == "Missing"_loc;
  localised.Set(missing ? LocID() : text);
  plain.SetText(missing ? fallback : "");
}

} // namespace

// RequireFields finds fields by these strings, so a name changed here has to change in its list
// too.
ENGINE_REGISTER(PNL_Minigame, type) {
  type.Base<UIPanel>()
      .Field("loadingStateContainer", &PNL_Minigame::loadingStateContainer)
      .Field("energyContainer", &PNL_Minigame::energyContainer)
      .Field("infiniteEnergyContainer", &PNL_Minigame::infiniteEnergyContainer)
      .Field("minigameModifierAnimator", &PNL_Minigame::minigameModifierAnimator)
      .Field("minigameModifierLabel", &PNL_Minigame::minigameModifierLabel)
      .Field("introToPlayStateDelay", &PNL_Minigame::introToPlayStateDelay)
      .Field("introStateContainer", &PNL_Minigame::introStateContainer)
      .Field("titleLocLabel", &PNL_Minigame::titleLocLabel)
      .Field("actionLocLabel", &PNL_Minigame::actionLocLabel)
      .Field("descriptionLocLabel", &PNL_Minigame::descriptionLocLabel)
      .Field("titleLabel", &PNL_Minigame::titleLabel)
      .Field("actionLabel", &PNL_Minigame::actionLabel)
      .Field("descriptionLabel", &PNL_Minigame::descriptionLabel)
      .Field("playStateContainer", &PNL_Minigame::playStateContainer)
      .Field("timerSlider", &PNL_Minigame::timerSlider)
      .Field("timerSliderLabel", &PNL_Minigame::timerSliderLabel)
      .Field("developerButtons", &PNL_Minigame::developerButtons)
      .Field("outroStateContainer", &PNL_Minigame::outroStateContainer)
      .Field("gameEndContainer", &PNL_Minigame::gameEndContainer)
      .Field("accruedScoreLabel", &PNL_Minigame::accruedScoreLabel)
      .Field("completedScoreToAddLabel", &PNL_Minigame::completedScoreToAddLabel)
      .Field("completedScoreToAdd", &PNL_Minigame::completedScoreToAdd)
      .Field("timerScoreToAddLabel", &PNL_Minigame::timerScoreToAddLabel)
      .Field("timerScoreToAdd", &PNL_Minigame::timerScoreToAdd)
      .Field("beanPowerScoreToAddLabel", &PNL_Minigame::beanPowerScoreToAddLabel)
      .Field("beanPowerScoreToAdd", &PNL_Minigame::beanPowerScoreToAdd)
      .Field("randomScoreVariableToAddLabel", &PNL_Minigame::randomScoreVariableToAddLabel)
      .Field("randomScoreToAdd", &PNL_Minigame::randomScoreToAdd)
      .Field("beanLifeImage", &PNL_Minigame::beanLifeImage)
      .Field("timeBetweenScoreTypes", &PNL_Minigame::timeBetweenScoreTypes)
      .Field("completionScoreTimer", &PNL_Minigame::completionScoreTimer)
      .Field("timerScoreTimer", &PNL_Minigame::timerScoreTimer)
      .Field("beanPowerScoreTimer", &PNL_Minigame::beanPowerScoreTimer)
      .Field("randomScoreTimer", &PNL_Minigame::randomScoreTimer)
      .Field("gameOverContainer", &PNL_Minigame::gameOverContainer)
      .Field("sessionScoreContainer", &PNL_Minigame::sessionScoreContainer)
      .Field("totalCoinContainer", &PNL_Minigame::totalCoinContainer)
      .Field("totalSessionScoreLabel", &PNL_Minigame::totalSessionScoreLabel)
      .Field("minigamesCompletedCountLabel", &PNL_Minigame::minigamesCompletedCountLabel)
      .Field("earnedCoinsLabel", &PNL_Minigame::earnedCoinsLabel)
      .Field("totalCoinLabel", &PNL_Minigame::totalCoinLabel)
      .Field("flyoutController", &PNL_Minigame::flyoutController)
      .Field("finalScoreScreenBeanImage", &PNL_Minigame::finalScoreScreenBeanImage)
      .Field("claimButton", &PNL_Minigame::claimButton)
      .Field("pulseFrequency", &PNL_Minigame::pulseFrequency)
      .Field("pulseScalar", &PNL_Minigame::pulseScalar)
      .Field("gainColour", &PNL_Minigame::gainColour)
      .Field("lossColour", &PNL_Minigame::lossColour)
      .Field("pauseBtnIcon", &PNL_Minigame::pauseBtnIcon)
      .Field("pausePanel", &PNL_Minigame::pausePanel)
      .Field("pausedSprite", &PNL_Minigame::pausedSprite)
      .Field("unpausedSprite", &PNL_Minigame::unpausedSprite)
      .Method("UI_PlayButtonPressed", &PNL_Minigame::UI_PlayButtonPressed)
      .Method("UI_TogglePauseGameBtnPressed", &PNL_Minigame::UI_TogglePauseGameBtnPressed)
      .Method("UI_Settings", &PNL_Minigame::UI_Settings)
      .Method("UI_DebugPanelBtnPressed", &PNL_Minigame::UI_DebugPanelBtnPressed)
      .Method("UI_DebugWinButtonPressed", &PNL_Minigame::UI_DebugWinButtonPressed)
      .Method("UI_DebugLoseButtonPressed", &PNL_Minigame::UI_DebugLoseButtonPressed)
      .Method("UI_PositiveRatingBtnPressed", &PNL_Minigame::UI_PositiveRatingBtnPressed)
      .Method("UI_NegativeRatingBtnPressed", &PNL_Minigame::UI_NegativeRatingBtnPressed)
      .Method("UI_ExitToHubButtonPressed", &PNL_Minigame::UI_ExitToHubButtonPressed);
}

// Looks each field up by its registered name and throws at the first that refers to nothing,
// naming the field and the object. Fields left out of the list, such as energyContainer, may stay
// unassigned without stopping the panel here.
void PNL_Minigame::RequireFields() const {
  for (const char* name : {"loadingStateContainer", "introStateContainer", "playStateContainer", "outroStateContainer",
                           "titleLocLabel", "actionLocLabel", "timerSlider", "descriptionLocLabel", "pauseBtnIcon",
                           "pausedSprite", "unpausedSprite", "pausePanel"})
    if (TypeOf<PNL_Minigame>().FindField(name)->References(*this).empty())
      throw InvalidOperationException(
          fmt::format("PNL_Minigame: \"{}\" has not been assigned on [{}]. Please assign it.", name, Name()));
}

void PNL_Minigame::OnInit() {
  // Comes first so that a missing assignment throws before the helpers are built and the quit
  // handler is attached.
  RequireFields();
  totalCounterLerp = std::make_shared<CounterLerp>(totalCoinLabel);
  earnedConterLerp = std::make_shared<CounterLerp>(earnedCoinsLabel);
  totalCoinsPulser = std::make_shared<Pulser>(totalCoinContainer, this);
  earnedCoinsPulser = std::make_shared<Pulser>(&earnedCoinsLabel->GetTransform(), this);
  // Attached once for the panel's life, not at each showing; the handler checks for itself whether
  // there is a session to send.
  App().OnQuitRequested += {this, &PNL_Minigame::SendSessionBeforeQuit};
}

void PNL_Minigame::OnShown() {
  // The null check in the loop is for views that RequireFields does not insist on, such as the two
  // energy containers.
  for (const Object& view :
       {pausePanel, energyContainer, infiniteEnergyContainer, Object(&minigameModifierLabel->Owner()),
        introStateContainer, playStateContainer, outroStateContainer})
    if (view)
      view->SetActive(false);
  // Stays up until ShowIntroMenuSequence replaces it with the intro.
  loadingStateContainer->SetActive(true);
  // This only governs what is seen. The debug handlers check the role again themselves.
  developerButtons->SetActive(IsDeveloper());

  // The round machine drops three of these after every round.
  EventManager::Listen<ContinueMinigameFlowNoLifePopup>({this, &PNL_Minigame::ProgressToNextMinigameState});
  EventManager::Listen<MinigamePauseToggleEvent>({this, &PNL_Minigame::OnPauseToggled});
  EventManager::Listen<MinigamePlayableDirectorEndedEvent>({this, &PNL_Minigame::OnOutroEnded});
  EventManager::Listen<MinigameStateChangedEvent>({this, &PNL_Minigame::OnStateChanged});
  EventManager::Listen<MinigameModifierActivatedEvent>({this, &PNL_Minigame::OnModifierActivated});
  EventManager::Fire(this, Analytics::AnalyticsUiPanelOpenedEvent{Name()});
}

void PNL_Minigame::OnUpdate() {
  // Outside a running minigame the slider and its label keep the last value written, which before
  // play is the one from InitTimerSlider.
  if (const auto controller = MinigameController::Instance(); controller && controller->MinigameRunning())
    ShowTimer(controller->CurrentTimer());
  // Only a touch that began in this frame counts, so a finger already resting on the screen skips
  // nothing.
  if (endRoundSequenceRunning &&
      std::ranges::count(App().Get<Input>().Touches(), TouchPhase::Began, &Touch::phase) > 0) {
    // The waiting and counting loops of the coin sequence test this flag on each pass and end
    // early. StopFlyout is for a touch that comes while the coins are already flying.
    forceStopendRoundSequence = true;
    flyoutController->StopFlyout();
  }
}

// The round

void PNL_Minigame::OnStateChanged(const MinigameStateChangedEvent& change) {
  // Entering any other state changes nothing here. The outro container is not opened on entering
  // Outro either: that waits for the event that the outro has ended.
  if (change.EnteredState == RoundState::Intro) {
    FireAndForget(RunIntro());
  } else if (change.EnteredState == RoundState::Play) {
    // The timer is set before the play container appears, so the first thing seen is this round's
    // time.
    InitTimerSlider();
    introStateContainer->SetActive(false);
    playStateContainer->SetActive(true);
  } else if (change.EnteredState == RoundState::Outro) {
    // OnPauseToggled looks at this container, so hiding it also keeps the pause menu shut from
    // here on.
    playStateContainer->SetActive(false);
  }
}

// Started without being awaited, so the round can move on while the delay runs.
Task<> PNL_Minigame::RunIntro() {
  ShowIntroMenuSequence();
  // Taken before the wait, so the check after it concerns this round's controller and not one that
  // came later.
  const auto round = MinigameController::Instance();
  // If the play button is pressed during this delay, the state is no longer Intro when it ends,
  // and the second request does nothing.
  co_await Delay(introToPlayStateDelay);
  if (round)
    TryGoToPlayState();
}

// Needs an active minigame. The texts are filled in while the intro is still hidden, then the
// containers are swapped.
void PNL_Minigame::ShowIntroMenuSequence() {
  const auto minigame = FSM_Minigame::ActiveMinigame();
  ShowIntroText(*titleLocLabel, *titleLabel, minigame->TitleLocID(), minigame->FallbackTitle());
  ShowIntroText(*actionLocLabel, *actionLabel, minigame->ActionLocID(), minigame->FallbackAction());
  ShowIntroText(*descriptionLocLabel, *descriptionLabel, minigame->DescriptionLocID(), minigame->FallbackDescription());
  loadingStateContainer->SetActive(false);
  introStateContainer->SetActive(true);
}

// The check on the state makes this harmless to call twice, as the button and the delay may both
// do.
void PNL_Minigame::TryGoToPlayState() {
  if (FSM_Minigame::IsInState(RoundState::Intro))
    FSM_Minigame::FSM().ChangeState(RoundState::Play);
}

// Makes the time left at the start of play the slider's full length: with 8 seconds on the clock
// the range is 0 to 8 and it starts at 8. Without useTimer the slider is hidden, but its values
// are still set.
void PNL_Minigame::InitTimerSlider() {
  timerSlider->Owner().SetActive(FSM_Minigame::ActiveMinigame()->useTimer);
  const float seconds = MinigameController::Instance()->CurrentTimer();
  timerSlider->SetMinValue(0);
  timerSlider->SetMaxValue(seconds);
  ShowTimer(seconds);
}

// Only the text is held at zero. A clock at -0.03 is written as 0, while the slider is handed
// -0.03.
void PNL_Minigame::ShowTimer(float seconds) {
  timerSlider->SetValue(seconds);
  timerSliderLabel->SetText(FormatNumber(std::max(seconds, 0.0f), "#.#"));
}

// The event serves as a signal only; which modifier is active is read from the modifier system.
void PNL_Minigame::OnModifierActivated(const MinigameModifierActivatedEvent&) {
  // Clears every trigger first, so that one left over from an earlier modifier cannot fire
  // together with the new one.
  for (const AnimatorParameter& parameter : minigameModifierAnimator->Parameters())
    minigameModifierAnimator->ResetTrigger(parameter.name);
  minigameModifierAnimator->GetTransform().SetPosition(Vec3(0));

  // No modifier system and no active modifier come to the same: the label is hidden and no
  // animation is triggered.
  const auto modifiers = MinigameModifierSystem::Instance();
  const auto modifier = modifiers ? modifiers->CurrentActiveModifier() : nullptr;
  minigameModifierLabel->Owner().SetActive(modifier != nullptr);
  if (!modifier)
    return;
  // The animator needs a trigger for each modifier, named after it: one called "Fast" would need
  // "PlayFast".
  minigameModifierAnimator->SetTrigger("Play" + modifier->ModifierName);
  minigameModifierLabel->Set(modifier->MinigameModifierLocID);
}

// Pausing

void PNL_Minigame::UI_TogglePauseGameBtnPressed() {
  // Once the exit has begun it ends a pause by itself, and another toggle could start a new one.
  if (!leaving)
    Service::Get<MinigameService>()->TogglePauseGame();
}

// The service holds the paused state; the panel only follows it, whoever asked for the change.
void PNL_Minigame::OnPauseToggled(const MinigamePauseToggleEvent& pause) {
  // The sprites go crosswise: unpausedSprite is on the button while the game is paused,
  // pausedSprite while it runs.
  pauseBtnIcon->SetSprite(pause.MinigamePaused ? unpausedSprite : pausedSprite);
  // An interstitial between rounds pauses too, and has no use for the menu.
  pausePanel->SetActive(pause.MinigamePaused && playStateContainer->ActiveSelf());
}

// Does not touch the pause. The empty argument stands where the debug panel passes its callback
// for resuming.
void PNL_Minigame::UI_Settings() {
  PanelService().GetPanel(UIPanelIds::Settings)->ShowPopup({}, true);
}

// For developers

void PNL_Minigame::UI_DebugPanelBtnPressed() {
  // The second condition keeps a pause from being started once the player is on the way out.
  if (!IsDeveloper() || leaving)
    return;
  const auto session = Service::Get<MinigameService>();
  // The service offers a toggle, so the state is tested first: calling it from the pause menu
  // would resume the game behind the popup.
  if (!session->MinigamePaused())
    session->TogglePauseGame();
  PanelService()
      .GetPanel(UIPanelIds::Debug)
      ->ShowPopup(
          [session](const std::string&) {
            // Tested again because the pause may have ended while the popup was open. A game that
            // was already paused when the popup opened is resumed here as well.
            if (session->MinigamePaused())
              session->TogglePauseGame();
          },
          true);
}

void PNL_Minigame::UI_DebugWinButtonPressed() {
  // Nothing on the panel is changed by hand for a forced result; the handler only calls the
  // controller, which has to exist by then.
  if (!IsDeveloper())
    return;
  Log::Info("Debug win button pressed. Trigger win");
  MinigameController::Instance()->TriggerMinigameWin(0);
}

void PNL_Minigame::UI_DebugLoseButtonPressed() {
  // As with the win button, the role is asked for at the press and not remembered from OnShown.
  if (!IsDeveloper())
    return;
  Log::Info("Debug Lose button pressed. Trigger Lose");
  MinigameController::Instance()->TriggerMinigameLose(0);
}

} // namespace Kivo4
