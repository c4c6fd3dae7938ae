/*
 * Runs the hub screen: its buttons, the progress of the area, and the passage from a completed
 * area to the next. Events about the world lead to RefreshUI, which redraws from the services'
 * present state, with the tutorial step deciding what may appear. Most panel buttons go through
 * Open, which refuses while another panel is up. After an area is completed, PresentReward shows
 * the bean, UI_BeanUnlockedButtonPressed the new area and UI_AreaRewardClaimButtonPressed the
 * loading cover, until ArriveInArea brings the hub back.
 */
#include "screens/hub/PNL_HubWorld.h"

#include "backend/ServerService.h"
#include "core/GameLogger.h"
#include "core/constants/UIPanelIds.h"
#include "core/scene/PlatformSpecificControls.h"
#include "core/settings/WorldSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "events/AnalyticsEvents.h"
#include "events/AudioEvents.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"
#include "events/MinigameEvents.h"
#include "events/QuestEvents.h"
#include "events/StoreEvents.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "monetisation/ads/AdsService.h"
#include "player/Area.h"
#include "player/LTEService.h"
#include "player/WorldService.h"
#include "screens/LoadSprite.h"
#include "screens/hub/CurrencyUI.h"
#include "screens/hub/showcases/BeanUIShowcase.h"
#include "screens/hub/world/AreaTexts.h"
#include "ui/labels/UILocLabelBase.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using namespace Kivo4::Events;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;
using Nimbrel::Localisation::LocID;
using Nimbrel::UIPanels::PanelID;
using Nimbrel::UIPanels::UIPanel;

namespace Kivo4 {

namespace {

// These are compared with the user's NextFTUEStep. Up to step 5 a redraw does not turn the build
// button on; from step 6 it does.
constexpr int LastStepWithoutBuilding = 5;
constexpr int StepThatRevealsAll = 8;
constexpr int TutorialFinished = 99;

Ref<WorldService> World() {
  return Service::Get<WorldService>();
}

int FreeCoins() {
  return static_cast<int>(Service::Get<AdsService>()->RewardAdsFreeCoinsWorldHubAmount());
}

// Does not ask ShouldBlockPanelOpen, so the panel comes up over whatever is open. Open is the
// guarded way.
void Pop(const PanelID& id) {
  UIPanel::PanelService().GetPanel<UIPanel>(id)->ShowPopup({}, true);
}

} // namespace

// No method here assigns these members. debugButton is tested for null before use; mainContainer
// and the others drawn here are not, so they have to be set.
ENGINE_REGISTER(PNL_HubWorld, type) {
  using Self = PNL_HubWorld;
  type.Base<UIPanel>()
      .Field("mainContainer", &Self::mainContainer)
      .Field("beanUnlockedContainer", &Self::beanUnlockedContainer)
      .Field("areaUnlockedContainer", &Self::areaUnlockedContainer)
      .Field("travelingLoadingContainer", &Self::travelingLoadingContainer)
      .Field("coinsCurrencyUI", &Self::coinsCurrencyUI)
      .Field("gemsCurrencyUI", &Self::gemsCurrencyUI)
      .Field("buildProgressLabel", &Self::buildProgressLabel)
      .Field("beanRewardLabel", &Self::beanRewardLabel)
      .Field("minigamesUnlockedLabel", &Self::minigamesUnlockedLabel)
      .Field("freeCoinsLbl", &Self::freeCoinsLbl)
      .Field("areaBuildButtonLabel", &Self::areaBuildButtonLabel)
      .Field("areaNameLabel", &Self::areaNameLabel)
      .Field("unlockedAreaNameLabel", &Self::unlockedAreaNameLabel)
      .Field("percentageCircle", &Self::percentageCircle)
      .Field("eventBackgroundImage", &Self::eventBackgroundImage)
      .Field("playButton", &Self::playButton)
      .Field("buildButton", &Self::buildButton)
      .Field("buildButtonNotification", &Self::buildButtonNotification)
      .Field("worldMapButton", &Self::worldMapButton)
      .Field("storeButton", &Self::storeButton)
      .Field("collectionButton", &Self::collectionButton)
      .Field("eventsButton", &Self::eventsButton)
      .Field("leaderboardsButton", &Self::leaderboardsButton)
      .Field("socialsButton", &Self::socialsButton)
      .Field("settingsButton", &Self::settingsButton)
      .Field("nextAreaButton", &Self::nextAreaButton)
      .Field("dailyQuestButton", &Self::dailyQuestButton)
      .Field("debugButton", &Self::debugButton)
      .Field("smallMapButton", &Self::smallMapButton)
      .Field("freeCoinButton", &Self::freeCoinButton)
      .Field("removeAdsButton", &Self::removeAdsButton)
      .Method("UI_SettingsButtonPressed", &Self::UI_SettingsButtonPressed)
      .Method("UI_SocialButtonPressed", &Self::UI_SocialButtonPressed)
      .Method("UI_EventsButtonPressed", &Self::UI_EventsButtonPressed)
      .Method("UI_LeaderboardsButtonPressed", &Self::UI_LeaderboardsButtonPressed)
      .Method("UI_StoreButtonPressed", &Self::UI_StoreButtonPressed)
      .Method("UI_CollectiblesButtonPressed", &Self::UI_CollectiblesButtonPressed)
      .Method("UI_AreaBuildButtonPressed", &Self::UI_AreaBuildButtonPressed)
      .Method("UI_LimitedTimeEventButtonPressed", &Self::UI_LimitedTimeEventButtonPressed)
      .Method("UI_WorldMapButtonPressed", &Self::UI_WorldMapButtonPressed)
      .Method("UI_DailyQuestsButtonPressed", &Self::UI_DailyQuestsButtonPressed)
      .Method("UI_RemoveAdsPressed", &Self::UI_RemoveAdsPressed)
      .Method("UI_DebugPanelButtonPressed", &Self::UI_DebugPanelButtonPressed)
      .Method("UI_PlayButtonPressed", &Self::UI_PlayButtonPressed)
      .Method("UI_WatchAdForCoinReward", &Self::UI_WatchAdForCoinReward)
      .Method("UI_BeanRewardNextButtonPressed", &Self::UI_BeanRewardNextButtonPressed)
      .Method("UI_BeanUnlockedButtonPressed", &Self::UI_BeanUnlockedButtonPressed)
      .Method("UI_AreaRewardClaimButtonPressed", &Self::UI_AreaRewardClaimButtonPressed);
}

void PNL_HubWorld::OnInit() {
  // Handlers wrapped in Action take no argument; the two that are passed bare receive the event
  // and read its fields.
  EventManager::Listen<WorldActiveDataChangedEvent>(Action{this, &PNL_HubWorld::RefreshUI});
  EventManager::Listen<AreaItemPurchasedEvent>({this, &PNL_HubWorld::OnItemPurchased});
  EventManager::Listen<AreaCompletedEvent>({this, &PNL_HubWorld::OnAreaCompleted});
  EventManager::Listen<AreaEnteredEvent>(Action{this, &PNL_HubWorld::OnAreaEntered});
  EventManager::Listen<LTERoundEndedEvent>(Action{this, &PNL_HubWorld::OnEventRoundEnded});
  EventManager::Listen<UserDataUpdatedEvent>(Action{this, &PNL_HubWorld::HideOwnedOffers});
  mainContainer->SetActive(true);
  beanUnlockedContainer->SetActive(false);
}

void PNL_HubWorld::OnShowCalled() {
  Log::Info("Loading area");
  if (debugButton)
    debugButton->SetActive(ServerService::User()->IsDevUser());
  // This has to come before the flag is cleared, because EnableAllUI, reached from here, opens the
  // events screen if the flag is set. In a tutorial step that does not reach EnableAllUI the
  // request lapses.
  RefreshUI();
  // The events screen comes back as the hub does after an event round, or not at all: never later, over some other.
  forceLTEPopupOnShow = false;
  EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{Name()});
}

void PNL_HubWorld::OnUpdate() {
  if (!PlatformSpecificControls::AndroidBackButtonPressed(*this))
    return;
  // Back does the same as the button of the reward screen that is up, so the passage to the next
  // area goes on and is not cut short.
  if (beanUnlockedContainer->ActiveInHierarchy())
    UI_BeanUnlockedButtonPressed();
  if (areaUnlockedContainer->ActiveInHierarchy())
    UI_AreaRewardClaimButtonPressed();
}

auto PNL_HubWorld::Reveal(const Object& button, bool shouldShow) -> Object {
  // It can only show: with shouldShow false the button stays as it is. The button is returned in
  // either case, and may be null.
  if (button && shouldShow)
    button->SetActive(true);
  return button;
}

// Drawing

void PNL_HubWorld::RefreshUI() {
  const int tutorialStep = ServerService::User()->SecondaryData()->NextFTUEStep;
  // In an earlier area there is nothing to build, so the map button takes the place of the build
  // button and the progress is not redrawn.
  if (World()->IsViewingPreviousArea()) {
    ShowMapInsteadOfBuild();
    areaNameLabel->Set(LocID(World()->PreviousAreaSettings()->AreaId));
  } else {
    // The map button is hidden first because ShowBuildProgress, further down, swaps it in again
    // once the player has finished all areas. In the other order such a player would be left with
    // the build button.
    worldMapButton->SetActive(false);
    if (tutorialStep > LastStepWithoutBuilding)
      buildButton->SetActive(true);
    buildButtonNotification->SetActive(CanBuildNextAreaObject());
    const std::string areaId = World()->ActiveAreaSavedData()->AreaId;
    Log::Info("{}", areaId);
    areaNameLabel->Set(LocID(areaId));
    areaBuildButtonLabel->Set("BUILD"_loc);
    ShowBuildProgress();
  }
  // Step 7 adds nothing here, step 8 shows the full set, step 12 only the events button, and step
  // 99 the full set again.
  if (tutorialStep == TutorialFinished || tutorialStep == StepThatRevealsAll)
    EnableAllUI();
  else if (tutorialStep > StepThatRevealsAll)
    ShowEventsButton(); // the lessons after the one that revealed it leave it shown, also when the game starts again
  ShowFreeCoins();
}

void PNL_HubWorld::ShowMapInsteadOfBuild() {
  worldMapButton->SetActive(true);
  buildButton->SetActive(false);
  buildButtonNotification->SetActive(false);
}

void PNL_HubWorld::ShowBuildProgress() {
  // While the asset is not loaded, label and circle keep their last values. With 3 of 7 items
  // placed, built is about 0.4286, so the label reads 43 % and the circle is filled to the same
  // fraction.
  if (const Ref<Area> area = World()->ActiveAreaAsset()) {
    const double built = static_cast<double>(World()->ActiveAreaSavedData()->PlacedAreaItemIds.size()) /
                         static_cast<double>(area->AreaItems().size());
    buildProgressLabel->SetText(fmt::format("{} % ", std::lrint(built * 100)));
    percentageCircle->SetFillAmount(static_cast<float>(built));
  }
  if (World()->HasPlayerFinishedAllAreas())
    ShowMapInsteadOfBuild();
}

void PNL_HubWorld::ShowFreeCoins() {
  freeCoinsLbl->SetText(std::to_string(FreeCoins()));
  // The button is only hidden here. If the amount rises again, the next EnableAllUI brings it
  // back.
  if (FreeCoins() < 1)
    freeCoinButton->SetActive(false);
}

bool PNL_HubWorld::CanBuildNextAreaObject() const {
  const auto& items = World()->ActiveAreaSettings()->AreaItems;
  const std::size_t placed = World()->ActiveAreaSavedData()->PlacedAreaItemIds.size();
  const std::size_t index = placed == 0 ? 0 : placed - 1;
  return index < items.size() && ServerService::User()->Currency().Coins() >= items[index]->Cost;
}

void PNL_HubWorld::EnableAllUI() {
  coinsCurrencyUI->Owner().SetActive(true);
  gemsCurrencyUI->Owner().SetActive(true);
  // The build, events and remove-ads buttons are not in this list, since each depends on a state
  // of its own: the tutorial step, the event and what the player owns.
  for (const Object& button :
       {settingsButton, storeButton, collectionButton, playButton, freeCoinButton, dailyQuestButton, smallMapButton})
    button->SetActive(true);
  if (World()->IsViewingPreviousArea())
    ShowMapInsteadOfBuild();
  // It has to follow the loop, which has just turned the free coins button on without looking at
  // the amount.
  ShowFreeCoins();
  ShowEventsButton();
  removeAdsButton->SetActive(!Service::Get<AdsService>()->UserOwnsAdRemovalItems());
  // The flag is read and cleared in one step, so a further redraw does not open the events screen
  // a second time.
  if (std::exchange(forceLTEPopupOnShow, false))
    Pop(UIPanelIds::Events);
}

// This hides the button and does not show it again; EnableAllUI decides that anew. If there is no
// ads service, the event passes without effect.
void PNL_HubWorld::HideOwnedOffers() {
  // A purchase closes the offers before its items reach the inventory, so the hub's redraw after them comes too early.
  if (const auto ads = Service::TryGet<AdsService>(); ads && ads->UserOwnsAdRemovalItems())
    removeAdsButton->SetActive(false);
}

void PNL_HubWorld::ShowEventsButton() {
  const auto events = Service::Get<LTEService>();
  const ELimitedTimeEventState state = events->GetEventState();
  // An event that is still to come has its button already; in any state but these two the button
  // is hidden.
  eventsButton->SetActive(state == ELimitedTimeEventState::Playable || state == ELimitedTimeEventState::ComingSoon);
  // An event that has ended has no button left, so its top three are paid from here.
  if (state == ELimitedTimeEventState::Expired &&
      DateTime::UtcNow() >= events->LTE()->EndDateTimeUTC.GetAsSystemDateTime())
    events->TryClaimTopThreeReward();
  // The picture is loaded only for a button that is shown and an event that names one; otherwise
  // the image keeps what it has.
  if (eventsButton->ActiveSelf() && !events->LTE()->WorldHubSpriteAddressableID.empty())
    LoadSpriteInto(eventBackgroundImage, events->LTE()->WorldHubSpriteAddressableID).Detach();
}

// The buttons

bool PNL_HubWorld::ShouldBlockPanelOpen() const {
  // The hub counts as an active panel itself. Alone it makes 1, and a panel may open; with the
  // settings over it there are 2, and a further one is refused unless MultiplePanelsEnabled is
  // set.
  return !MultiplePanelsEnabled && PanelService().ActivePanels().size() > 1;
}

void PNL_HubWorld::Open(const PanelID& id) const {
  if (!ShouldBlockPanelOpen())
    Pop(id);
}

void PNL_HubWorld::UI_SettingsButtonPressed() {
  Open(UIPanelIds::Settings);
}

void PNL_HubWorld::UI_SocialButtonPressed() {
  Open(UIPanelIds::Social);
}

void PNL_HubWorld::UI_EventsButtonPressed() {
  Open(UIPanelIds::Events);
}

void PNL_HubWorld::UI_LeaderboardsButtonPressed() {
  Open(UIPanelIds::Leaderboards);
}

void PNL_HubWorld::UI_StoreButtonPressed() {
  Open(UIPanelIds::Store);
}

void PNL_HubWorld::UI_CollectiblesButtonPressed() {
  Open(UIPanelIds::Collectibles);
}

void PNL_HubWorld::UI_AreaBuildButtonPressed() {
  Open(UIPanelIds::AreaBuild);
}

void PNL_HubWorld::UI_LimitedTimeEventButtonPressed() {
  Open(UIPanelIds::LimitedTimeEvent);
}

void PNL_HubWorld::UI_WorldMapButtonPressed() {
  Open(UIPanelIds::Map);
}

void PNL_HubWorld::UI_DailyQuestsButtonPressed() {
  // Asked here and not left to Open, so that a refused press starts no fetch either. The fetch is
  // not awaited, and the panel opens with the data at hand.
  if (ShouldBlockPanelOpen())
    return;
  ServerService::User()->FetchFastUserDataAsync().Detach();
  Pop(UIPanelIds::DailyQuests);
}

Task<> PNL_HubWorld::UI_RemoveAdsPressed() {
  if (ShouldBlockPanelOpen())
    co_return;
  co_await PanelService().GetPanel<UIPanel>(UIPanelIds::NoAdsAndOffers)->ShowPopupAsync(true);
  // Redraws after the offers popup. Items that reach the inventory later are dealt with by
  // HideOwnedOffers.
  RefreshUI();
}

void PNL_HubWorld::UI_DebugPanelButtonPressed() {
  Pop(UIPanelIds::Debug);
}

void PNL_HubWorld::UI_PlayButtonPressed() {
  const auto minigames = Service::Get<MinigameService>();
  // FindPlaylistOrFirst falls back on the first playlist when the area's own is not found, so
  // there has to be at least one.
  if (minigames->GetAllPlaylists().empty())
    return GameLogger::Log("No playlists found in Server Settings.", Severity::Error);
  minigames->StartMinigamesSession(minigames->FindPlaylistOrFirst(World()->GetCurrentAreaPlaylistID()),
                                   EPlaylistModes::Default, true);
}

// Free coins

Task<> PNL_HubWorld::UI_WatchAdForCoinReward() {
  const auto ads = Service::Get<AdsService>();
  // Read once, before the advert, so that the amount offered, claimed and reported is the same
  // even if the setting changes while the advert plays.
  const int coinAmount = FreeCoins();
  if (coinAmount < 1 || !ads->RewardAdAvailable(AdPlacement::HubWorld)) {
    Log::Info("Reward Ad not available.");
    co_return;
  }
  const bool watchedUntilEnd = co_await ads->ShowRewardAd(AdPlacement::HubWorld);
  Log::Info("Reward Ad watchedUntilEnd {}", FormatBool(watchedUntilEnd));
  if (watchedUntilEnd) {
    co_await ClaimRewardForAdWatchHubWorld(coinAmount);
    ServerService::User()->FetchInventory().Detach();
  }
  // Also sent when the advert was broken off, with the amount that was offered. An advert that
  // could not be shown is not reported.
  EventManager::Fire(this, AnalyticsAdViewedEvent{"Reward", "HubWorld", "FreeCoins", coinAmount});
}

Task<> PNL_HubWorld::ClaimRewardForAdWatchHubWorld(int coinAmount) {
  // Errors end in this method, so UI_WatchAdForCoinReward goes on to its analytics event whether
  // or not the claim succeeded.
  try {
    ClaimReward::Request request;
    request.Reward.push_back({.RewardType = EReward::Coins, .Amount = coinAmount, .CreationTime = DateTime::Now()});
    const auto answer = co_await ServerService::Execute<ClaimReward>(request);
    ServerService::User()->TakeSecondaryData(answer.Raw);
    // A refusal comes as an answer and not as an exception. Its data has been handed to the user
    // by then, but no reward is announced.
    if (!answer.IsRefusal())
      EventManager::Fire(this, ShowRewardGainedScreenEvent{request.Reward, "Reward_Advert"});
    co_await ServerService::User()->FetchInventory();
    RefreshUI();
  } catch (const std::exception&) {
    Log::Info("Unable to watch ad");
  }
}

// From one area to the next

void PNL_HubWorld::OnItemPurchased(const AreaItemPurchasedEvent& purchase) {
  // The last item takes the hub's main part down right away; OnAreaEntered or ArriveInArea puts it
  // back.
  if (purchase.LastItemInArea) {
    mainContainer->SetActive(false);
    beanUnlockedContainer->SetActive(false);
  }
  RefreshUI();
}

void PNL_HubWorld::OnAreaEntered() {
  mainContainer->SetActive(true);
  beanUnlockedContainer->SetActive(false);
  RefreshUI();
}

void PNL_HubWorld::OnAreaCompleted(const AreaCompletedEvent& completion) {
  // The task is not awaited and can outlive the event, so PresentReward takes the bean's name by
  // value. A reference into the event could dangle after the first wait.
  PresentReward(completion.BeanReward).Detach();
}

Task<> PNL_HubWorld::PresentReward(std::string bean) {
  // The world service replaces the completed area only after this event, so the playlist to download is known later.
  nextAreaAnnounced = AnnounceNextArea(World()->ActiveAreaAsset());
  mainContainer->SetActive(false);
  beanUnlockedContainer->SetActive(!bean.empty());
  // An area without a bean skips the bean screen and the unlocked-area screen and goes straight to
  // the loading cover.
  if (bean.empty()) {
    UI_AreaRewardClaimButtonPressed();
    co_return;
  }

  Log::Info("Showing reward of bean {}", bean);
  beanRewardLabel->SetText(bean + "!");
  // The order gives the scene its timing: the bean stands in its cage before the sound is fired,
  // the sound goes with the opening, and the analytics event follows once the opening is over.
  co_await BeanUIShowcase::Instance()->SpawnBeanToUnlock(bean);
  EventManager::Fire(this, Au_Bean_Unlocked_Jail{});
  co_await BeanUIShowcase::Instance()->UnlockBeanFromCage();
  EventManager::Fire(this, AnalyticsBeanUnlockedEvent{bean});
}

void PNL_HubWorld::UI_BeanRewardNextButtonPressed() {
  if (ShouldBlockPanelOpen())
    return;
  // This way leads back to the hub without the unlocked-area screen and without travelling.
  mainContainer->SetActive(true);
  beanUnlockedContainer->SetActive(false);
}

void PNL_HubWorld::UI_BeanUnlockedButtonPressed() {
  BeanUIShowcase::Instance()->HideBeanCageUnlock();
  beanUnlockedContainer->SetActive(false);
  // While areas remain, the unlocked area is shown next, and its claim button starts the journey.
  // After the last area the hub returns directly, without waiting for nextAreaAnnounced. The
  // rating popup is reported only if ArriveInArea has opened it.
  if (!World()->HasPlayerFinishedAllAreas()) {
    areaUnlockedContainer->SetActive(true);
    SetupAreaRewardContrainer();
  } else if (ArriveInArea())
    EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{"PNL_Popup_RateMe"});
}

// The id of the active area doubles as the key of its name. Without the area's asset a
// congratulation without a name stands in; the minigame titles are written in both cases.
void PNL_HubWorld::SetupAreaRewardContrainer() {
  unlockedAreaNameLabel->Owner().SetActive(true);
  const std::string areaId = World()->ActiveAreaSettings()->AreaId;
  if (World()->ActiveAreaAsset())
    unlockedAreaNameLabel->Set("Popups_AreaUnlocked"_loc, {LocID(areaId)});
  else {
    Log::Error("Failed to find area name for area {}", areaId);
    unlockedAreaNameLabel->Set("Popups_Congratulations"_loc);
  }
  minigamesUnlockedLabel->SetText(MinigameTitles(World()->GetCurrentAreaPlaylistID()));
}

void PNL_HubWorld::UI_AreaRewardClaimButtonPressed() {
  // The cover goes up before the journey starts and stays until ArriveInArea takes it down, so the
  // waits for announcement, downloads and asset happen behind it.
  travelingLoadingContainer->SetActive(true);
  areaUnlockedContainer->SetActive(false);
  EventManager::Fire(this, WorldHubPlayBeanMoveEvent{});
  TravelToEnvironmentLoading().Detach();
}

Task<> PNL_HubWorld::AnnounceNextArea(Ref<Area> completed) {
  // Looks once a frame until the active area has an asset other than the completed one. A null
  // asset, as while the next one loads, counts as not ready, so the event is not fired too early.
  for (Ref<Area> active; !(active = World()->ActiveAreaAsset()) || active == completed;)
    co_await NextFrame();
  EventManager::Fire(this, LoadedAreaAssetEvent{});
}

Task<> PNL_HubWorld::TravelToEnvironmentLoading() {
  // The downloads are looked up after the announcement because the next area's playlist is not
  // known before it. Looked up sooner, the list could lack them and the hub would return too
  // early.
  co_await nextAreaAnnounced;
  const std::vector<ContentDownload> downloads = Service::Get<MinigameService>()->PendingDownloads();
  // They are waited for one after another, but one that has finished meanwhile costs no frame, so
  // the whole wait is about as long as the slowest download.
  for (const ContentDownload& download : downloads)
    while (!download.IsDone())
      co_await NextFrame();
  // One of the two assets is enough, since the player may be viewing an earlier area.
  while (!World()->ActiveAreaAsset() && !World()->PreviousAreaAsset())
    co_await NextFrame();
  Log::Info("Finished loading screen");
  ArriveInArea();
}

bool PNL_HubWorld::ArriveInArea() {
  mainContainer->SetActive(true);
  travelingLoadingContainer->SetActive(false);
  // Label and circle may still show the completed area, so they are redrawn for the one that is
  // active now.
  ShowBuildProgress();
  const bool asksForRating = World()->ActiveAreaSettings()->AreaId == areaIDForReviewPopup;
  if (asksForRating)
    Pop(UIPopupIds::PopupRate);
  // Tells UI_BeanUnlockedButtonPressed whether the rating popup came up, so that it can report it;
  // TravelToEnvironmentLoading ignores the answer.
  return asksForRating;
}

} // namespace Kivo4
