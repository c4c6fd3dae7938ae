#pragma once

#include "player/LTEService.h"
#include "ui/panels/UIPanel.h"

namespace Engine {
class Button;
class Image;
class Slider;
} // namespace Engine

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

class LeaderboardUI;

namespace Events {
struct LTERoundEndedEvent;
}

/// The limited-time event: its story, the time left, the player's progress, and the way to play it and claim its
/// prize. While it is open it follows the clock and the player's record.
class PNL_Events : public Nimbrel::UIPanels::UIPanel {
public:
  /// "0xRRGGBB[AA]", or three or four fractions joined by "_". Anything else is white.
  static Engine::Color TranslateStringToColor(const std::string& text);

  Engine::Task<> SetupPanelVisuals();
  void SetTimerLabel(ELimitedTimeEventState state);
  /// Offers the prize while it waits to be claimed, and the play button at all other times.
  void SetRewardState();
  void TogglePrizeButtonInteractable();
  void TogglePrizeButtonInstant(bool setEnabled);
  Engine::Task<> TryGrantRewards();

  /// For the tutorial. `shouldShow` activates the button first.
  Engine::Ref<Engine::GameObject> GetPlayButton(bool shouldShow);

  Engine::Task<> UI_PlayButtonPressed();
  Engine::Task<> UI_LeaderboardButtonPressed();
  Engine::Task<> UI_PrizeClaimedButtonPressed();
  void UI_CloseEventPanel();

private:
  void OnInit() override;
  void OnTurnOn() override;
  void OnHideCalled() override { updateEventTimer = false; }
  void OnUpdate() override;

  void OnRoundEnded(const Events::LTERoundEndedEvent& ended);
  /// Fetches the event's minigames ahead, and dresses the screen for it.
  void PrepareEvent();
  void ShowProgress(const LimitedTimeEventSettings& event);
  Engine::Task<> ShowColors(std::shared_ptr<LimitedTimeEventSettings> event);
  void ShowNoEvent();
  void SetPrizeButtonEnabled(bool enable);
  Engine::Task<> StartSession();
  Engine::Task<> UnderOverlay(Engine::Task<> work);

  Engine::Ref<Engine::GameObject> exitButton;
  Engine::Ref<Engine::GameObject> existingEventUI;
  Engine::Ref<LeaderboardUI> leaderboard;
  Engine::Ref<Engine::Button> playButton;
  Engine::Ref<Engine::Button> leaderboardButton;
  Engine::Ref<Engine::Button> prizeButton;
  Engine::Ref<Engine::GameObject> prizeButtonOverlay;
  Engine::Ref<Engine::GameObject> playButtonOverlay;
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> playButtonLabel;
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> titleLabel;
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> descriptionLabel;
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> timerLabel;
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> timerTitle;
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> scoreLabel;
  Engine::Ref<Engine::Slider> progressSlider;
  Engine::Ref<Engine::GameObject> loadingOverlay;
  Engine::Ref<Engine::GameObject> prizeReady;
  Engine::Ref<Engine::GameObject> prizeReadyOverlay;
  Engine::Ref<Engine::GameObject> prizeNotReady;
  Engine::Ref<Engine::GameObject> prizeNotReadyOverlay;
  /// Splashes of jam, for the events that ask for them.
  Engine::Ref<Engine::GameObject> BannerBloodObjects;
  Engine::Ref<Engine::Image> percentageCircle;
  Engine::Ref<Engine::Image> BackgroundSprite;
  Engine::Ref<Engine::Image> MainBannerColor;
  Engine::Ref<Engine::Image> LeftBannerColor;
  Engine::Ref<Engine::Image> RightBannerColor;
  Engine::Ref<Engine::Image> TimerBackdropColor;
  Engine::Ref<Engine::Image> RewardSprite;
  Engine::Ref<Engine::Image> RewardSpriteOverlay;
  Nimbrel::Localisation::LocID noLTETitle = "N_LTE_Null"_loc;
  Nimbrel::Localisation::LocID noLTEDescription = "D_LTE_Null"_loc;
  /// The days, hours and minutes left, written again into the same room in every frame.
  Nimbrel::Localisation::LocStruct daysLeft{"Events_Days"_loc};

  bool updateEventTimer = false;

  ENGINE_TYPE(PNL_Events);
};

/// A page about the event that has no behaviour of its own.
class PNL_LimitedTimeEvent : public Nimbrel::UIPanels::UIPanel {
  ENGINE_TYPE(PNL_LimitedTimeEvent);
};

} // namespace Kivo4
