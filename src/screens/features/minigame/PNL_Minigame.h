#pragma once

#include "backend/models/UserMinigamesData.h"
#include "events/MinigameEvents.h"
#include "ui/panels/UIPanel.h"

namespace Engine {
class Animator;
class Image;
class RawImage;
class Slider;
class Sprite;
class Text;
} // namespace Engine

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

namespace UIEffects {
class CounterLerp;
class FlyoutController;
class Pulser;
} // namespace UIEffects

/// Lies over every minigame: its order, its timer and the pause menu. After each round it counts the score, which is
/// how the session gets one, and goes on to the next round or to the session's result (PNL_MinigameResults.cpp).
class PNL_Minigame : public Nimbrel::UIPanels::UIPanel {
public:
  void UI_PlayButtonPressed() { TryGoToPlayState(); }
  void UI_TogglePauseGameBtnPressed();
  void UI_Settings();
  /// These three act only for a developer.
  void UI_DebugPanelBtnPressed();
  void UI_DebugWinButtonPressed();
  void UI_DebugLoseButtonPressed();

  void UI_PositiveRatingBtnPressed() { Rate(EMinigameRating::Fair); }
  void UI_NegativeRatingBtnPressed() { Rate(EMinigameRating::Unfair); }
  /// The pause menu's quit and the result screen's claim. Only the first press in a session counts.
  Engine::Task<> UI_ExitToHubButtonPressed();

  int TotalAccruedScore() const { return totalAccruedScore; }

private:
  using Object = Engine::Ref<Engine::GameObject>;
  using Label = Engine::Ref<Engine::Text>;
  using LocLabel = Engine::Ref<Nimbrel::Localisation::UILocLabelBase>;

  void OnInit() override;
  void OnShown() override;
  void OnHidden() override { leaving = false; }
  void OnUpdate() override;

  void RequireFields() const;
  void OnStateChanged(const Events::MinigameStateChangedEvent& change);
  Engine::Task<> RunIntro();
  void ShowIntroMenuSequence();
  void TryGoToPlayState();
  void InitTimerSlider();
  void ShowTimer(float seconds);
  void OnModifierActivated(const Events::MinigameModifierActivatedEvent&);
  void OnPauseToggled(const Events::MinigamePauseToggleEvent& pause);

  void OnOutroEnded(const Events::MinigamePlayableDirectorEndedEvent&);
  /// A window closed on the session's result or on the way out tells the host of the session first, as leaving does.
  void SendSessionBeforeQuit();
  Engine::Task<> ShowGameEndPanel();
  void AnimateLives();
  void ShowLivesRow(bool shown);
  Engine::Task<> ShowGameEndScore();
  Engine::Task<> AddCompletionToScore();
  Engine::Task<> AddTimerToScore();
  Engine::Task<> AddBeanPowerToScore();
  Engine::Task<> AddRandomToScore();
  /// A step a frame, until it has reached or passed the sum.
  Engine::Task<> CountScore(Label amountLabel, int amount, float seconds, bool risingWithPlus = false);
  void WriteScore(bool withPlus = false);
  void ResetScoreTexts();
  void Rate(EMinigameRating rating);

  void ProgressToNextMinigameState(const Events::ContinueMinigameFlowNoLifePopup&);
  Engine::Task<> ContinueToNextMinigameState();
  Engine::Task<> ShowGameOverPanel();
  Engine::Task<> IncreaseCoinsDecreaseScoreLabels();
  void ReportQuestProgress();
  Engine::Task<> FlyCoinsToCounter();

  Object loadingStateContainer;
  Object energyContainer;
  Object infiniteEnergyContainer;
  Engine::Ref<Engine::Animator> minigameModifierAnimator;
  LocLabel minigameModifierLabel;

  float introToPlayStateDelay = 0.5f;
  Object introStateContainer;
  LocLabel titleLocLabel, actionLocLabel, descriptionLocLabel;
  Label titleLabel, actionLabel, descriptionLabel;

  Object playStateContainer;
  Engine::Ref<Engine::Slider> timerSlider;
  Label timerSliderLabel;
  Object developerButtons;

  Object outroStateContainer;
  Object gameEndContainer;
  Label accruedScoreLabel;
  Label completedScoreToAddLabel, completedScoreToAdd;
  Label timerScoreToAddLabel, timerScoreToAdd;
  LocLabel beanPowerScoreToAddLabel, randomScoreVariableToAddLabel;
  Label beanPowerScoreToAdd, randomScoreToAdd;
  Engine::Ref<Engine::RawImage> beanLifeImage;
  /// Milliseconds; the four below are seconds.
  int timeBetweenScoreTypes = 0;
  float completionScoreTimer = 0.2f;
  float timerScoreTimer = 0.2f;
  float beanPowerScoreTimer = 0.2f;
  float randomScoreTimer = 0.2f;

  Object gameOverContainer;
  Object sessionScoreContainer;
  Engine::Ref<Engine::Transform> totalCoinContainer;
  Label totalSessionScoreLabel, minigamesCompletedCountLabel;
  Label earnedCoinsLabel, totalCoinLabel;
  Engine::Ref<UIEffects::FlyoutController> flyoutController;
  Engine::Ref<Engine::RawImage> finalScoreScreenBeanImage;
  Object claimButton;
  float pulseFrequency = 1;
  float pulseScalar = 2;
  /// What a part of the score that adds, or takes away, is written in.
  Engine::Color gainColour = Engine::Color::White(), lossColour = Engine::Color::White();

  Engine::Ref<Engine::Image> pauseBtnIcon;
  Object pausePanel;
  std::shared_ptr<Engine::Sprite> pausedSprite, unpausedSprite;

  /// From the coins' count until the panel leaves, when a touch hurries things along.
  bool endRoundSequenceRunning = false;
  bool forceStopendRoundSequence = false;
  bool leaving = false;
  EMinigameRating minigameRating = EMinigameRating::None;
  int totalAccruedScore = 0;
  int currentCoinsGained = 0;
  std::shared_ptr<UIEffects::CounterLerp> earnedConterLerp, totalCounterLerp;
  std::shared_ptr<UIEffects::Pulser> earnedCoinsPulser, totalCoinsPulser;

  ENGINE_TYPE(PNL_Minigame);
};

} // namespace Kivo4
