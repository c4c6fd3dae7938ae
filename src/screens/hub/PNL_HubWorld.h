#pragma once

#include "events/GameEvents.h"
#include "ui/panels/UIPanel.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

class Area;
class CurrencyUI;

/// The screen between sessions: the area's progress, Play, and the way to every other screen. It also stages what
/// follows an area's last item: the freed bean, the next area's card and the journey there.
class PNL_HubWorld : public Nimbrel::UIPanels::UIPanel {
public:
  using Object = Engine::Ref<Engine::GameObject>;

  /// Lets the buttons open their screens while other panels are up.
  bool MultiplePanelsEnabled = false;
  bool ShouldBlockPanelOpen() const;

  void RefreshUI();
  void EnableAllUI();
  /// Goes by the price of the item bought last.
  bool CanBuildNextAreaObject() const;
  void SetupAreaRewardContrainer();
  Engine::Task<> TravelToEnvironmentLoading();
  Engine::Task<> ClaimRewardForAdWatchHubWorld(int coinAmount);
  void PlayIntroductionAnimation() {}

  void UI_SettingsButtonPressed();
  void UI_SocialButtonPressed();
  void UI_EventsButtonPressed();
  void UI_LeaderboardsButtonPressed();
  void UI_StoreButtonPressed();
  void UI_CollectiblesButtonPressed();
  void UI_AreaBuildButtonPressed();
  void UI_LimitedTimeEventButtonPressed();
  void UI_WorldMapButtonPressed();
  void UI_DailyQuestsButtonPressed();
  Engine::Task<> UI_RemoveAdsPressed();
  void UI_DebugPanelButtonPressed();
  void UI_PlayButtonPressed();
  Engine::Task<> UI_WatchAdForCoinReward();
  void UI_BeanRewardNextButtonPressed();
  void UI_BeanUnlockedButtonPressed();
  void UI_AreaRewardClaimButtonPressed();

  // For the tutorial
  Object GetPlayButton(bool shouldShow) { return Reveal(playButton, shouldShow); }
  Object GetBuildButton(bool shouldShow) { return Reveal(buildButton, shouldShow); }
  Object GetEventsButton(bool shouldShow) { return Reveal(eventsButton, shouldShow); }
  Object GetFriendsButton(bool shouldShow) { return Reveal(socialsButton, shouldShow); }
  Object GetLeaderboardsButton(bool shouldShow) { return Reveal(leaderboardsButton, shouldShow); }
  Object GetBeanCollectionButton(bool shouldShow) { return Reveal(collectionButton, shouldShow); }
  Object GetNextAreaButton(bool shouldShow) { return Reveal(nextAreaButton, shouldShow); }

private:
  using Label = Engine::Ref<Nimbrel::Localisation::UILocLabelBase>;
  static constexpr char areaIDForReviewPopup[] = "A_LakeMoron";

  static Object Reveal(const Object& button, bool shouldShow);
  void OnInit() override;
  void OnShowCalled() override;
  void OnUpdate() override;

  void OnItemPurchased(const Events::AreaItemPurchasedEvent& purchase);
  void HideOwnedOffers();
  void OnAreaCompleted(const Events::AreaCompletedEvent& completion);
  void OnAreaEntered();
  void OnEventRoundEnded() { forceLTEPopupOnShow = true; }
  Engine::Task<> PresentReward(std::string bean);
  /// Ends once an area other than `completed` is the active one, and has said so.
  Engine::Task<> AnnounceNextArea(Engine::Ref<Area> completed);

  void Open(const Nimbrel::UIPanels::PanelID& id) const;
  void ShowMapInsteadOfBuild();
  void ShowBuildProgress();
  void ShowFreeCoins();
  void ShowEventsButton();
  /// True if the player is asked to rate the game.
  bool ArriveInArea();

  Object mainContainer, beanUnlockedContainer, areaUnlockedContainer, travelingLoadingContainer;
  Engine::Ref<CurrencyUI> coinsCurrencyUI, gemsCurrencyUI;
  Engine::Ref<Engine::Text> buildProgressLabel, beanRewardLabel, minigamesUnlockedLabel, freeCoinsLbl;
  Label areaBuildButtonLabel, areaNameLabel, unlockedAreaNameLabel;
  Engine::Ref<Engine::Image> percentageCircle, eventBackgroundImage;
  Object playButton, buildButton, buildButtonNotification, worldMapButton, storeButton, collectionButton, eventsButton,
      leaderboardsButton, socialsButton, settingsButton, nextAreaButton, dailyQuestButton, debugButton, smallMapButton,
      freeCoinButton, removeAdsButton;
  /// From the end of an event round to the hub's next show, which opens the events screen if the tutorial lets it.
  bool forceLTEPopupOnShow = false;
  /// The travel after an area's completion waits for it.
  Engine::Task<> nextAreaAnnounced;

  ENGINE_TYPE(PNL_HubWorld);
};

} // namespace Kivo4
