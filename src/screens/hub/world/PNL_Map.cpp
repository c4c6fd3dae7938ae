/*
 * Shows the world map, turns its pages and takes the player to another area. One of three views is
 * visible at a time: the map, an area's description or the travel screen. Arrows and swipes both
 * go through UI_MapArrowPressed, which locks input until ScrollMap has finished. Choosing an area
 * stores its two indices, and the travel button later reads them to load that area through
 * WorldService. Page numbers, locks and markers are all derived from the player's progress lists,
 * whose order must match that of the environments in the settings.
 */
#include "screens/hub/world/PNL_Map.h"

#include "backend/ServerService.h"
#include "core/constants/UIPanelIds.h"
#include "core/scene/PlatformSpecificControls.h"
#include "core/settings/WorldSettings.h"
#include "engine/base/Log.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/input/Input.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/tasks/Time.h"
#include "events/AnalyticsEvents.h"
#include "events/AudioEvents.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "player/WorldService.h"
#include "screens/hub/PNL_HubWorld.h"
#include "screens/hub/showcases/BeanUIShowcase.h"
#include "screens/hub/world/AreaTexts.h"
#include "screens/hub/world/MapAreaMarker.h"
#include "ui/labels/UILocLabelBase.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;
using Nimbrel::Localisation::LocID;

namespace Kivo4 {

namespace {

const auto& Environments() {
  return WorldSettings::Settings()->Environments;
}

const auto& Progress() {
  return ServerService::User()->WorldPlayerData()->EnvironmentsProgress;
}

/// Null for an area that the player has not reached.
std::shared_ptr<AreaPlayerData> ProgressIn(std::size_t environment, std::size_t area) {
  // The environment is tested first, because the second test indexes with it.
  const bool reached = environment < Progress().size() && area < Progress()[environment]->AreasProgress.size();
  return reached ? Progress()[environment]->AreasProgress[area] : nullptr;
}

// Outside a previous area this is the last environment with progress: two entries give page 1.
// Otherwise the page is found by the area's id, with the first page as the fallback.
int PageOfShownArea() {
  const auto world = Service::Get<WorldService>();
  if (!world->IsViewingPreviousArea())
    return static_cast<int>(Progress().size()) - 1;
  for (int page = 0; page < std::ssize(Environments()); ++page)
    for (const auto& area : At(Environments(), page)->Areas)
      if (area->AreaId == world->PreviousAreaSettings()->AreaId)
        return page;
  return 0;
}

} // namespace

ENGINE_REGISTER(PNL_Map, type) {
  using Self = PNL_Map;
  type.Base<UIPanel>()
      .Field("horizontalSpacing", &Self::horizontalSpacing)
      .Field("mapScrollTime", &Self::mapScrollTime)
      .Field("swipeThreshold", &Self::swipeThreshold)
      .Field("environmentsContrainer", &Self::environmentsContrainer)
      .Field("environmentLockedOverlays", &Self::environmentLockedOverlays)
      .Field("mapButtonLeft", &Self::mapButtonLeft)
      .Field("mapButtonRight", &Self::mapButtonRight)
      .Field("mapContainer", &Self::mapContainer)
      .Field("areaDescriptionContainer", &Self::areaDescriptionContainer)
      .Field("travelingLoadingContainer", &Self::travelingLoadingContainer)
      .Field("travelToAreaButtonOverlay", &Self::travelToAreaButtonOverlay)
      .Field("environmentDescriptionText", &Self::environmentDescriptionText)
      .Field("descriptionAreaNameLabel", &Self::descriptionAreaNameLabel)
      .Field("minigamesIncludedLabel", &Self::minigamesIncludedLabel)
      .Field("descriptionMinigamesLabel", &Self::descriptionMinigamesLabel)
      .Field("travelToAreaButton", &Self::travelToAreaButton)
      .Method("UI_MapArrowPressed", &Self::UI_MapArrowPressed)
      .Method("UI_EnvironmentButtonPressed", &Self::UI_EnvironmentButtonPressed)
      .Method("UI_EnvironmentDescriptionCloseButtonPressed", &Self::UI_EnvironmentDescriptionCloseButtonPressed)
      .Method("UI_TravelToEnvironmentButtonPressed", &Self::UI_TravelToEnvironmentButtonPressed);
}

// Clears the input lock and the finger's anchor from an earlier visit. The page number must be set
// before the calls below it, which read it, and the strip jumps to its page without scrolling.
void PNL_Map::OnTurnOn() {
  inputDisabled = false;
  fingerAnchor.reset();
  ShowView(mapContainer);
  viewingEnvironmentNum = PageOfShownArea();
  environmentsContrainer->SetAnchoredPosition(PagePosition());
  ShowArrows();
  ShowProgress();
  ShowEnvironmentDescription();
  EventManager::Fire(this, Analytics::AnalyticsUiPanelOpenedEvent{Name()});
}

// The player may have travelled while the map was open, so the hub is refreshed.
void PNL_Map::OnHidden() {
  PanelService().GetPanel<PNL_HubWorld>(UIPanelIds::HubWorld)->RefreshUI();
}

void PNL_Map::OnUpdate() {
  // The back button leaves a description first and the map second. On the travel screen neither
  // view is active, so it does nothing.
  if (PlatformSpecificControls::AndroidBackButtonPressed(*this)) {
    if (areaDescriptionContainer->ActiveInHierarchy())
      UI_EnvironmentDescriptionCloseButtonPressed();
    else if (mapContainer->ActiveInHierarchy())
      UI_ClosePopup_Confirm();
  }
  for (const Touch& touch : App().Get<Input>().Touches()) {
    fingerPosition = touch.position;
    if (touch.phase == TouchPhase::Began)
      fingerAnchor = touch.position;
    else if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Ended)
      DetectSwipe();
  }
}

void PNL_Map::ShowView(const Object& view) {
  for (const Object& each : {mapContainer, areaDescriptionContainer, travelingLoadingContainer})
    each->SetActive(each == view);
}

// Pages run from 0 to 4: four environments and the closing page. The left arrow is missing on 0
// and the right one on 4.
void PNL_Map::ShowArrows() {
  mapButtonLeft->SetActive(viewingEnvironmentNum != 0);
  mapButtonRight->SetActive(viewingEnvironmentNum != NUM_TOTAL_ENVIRONMENT_OBJECTS);
}

void PNL_Map::ShowProgress() {
  // Overlay 0 belongs to page 1. With two environments in progress, overlay 0 is off (1 >= 2
  // fails) and overlay 1 is on (2 >= 2).
  for (std::size_t overlay = 0; overlay < environmentLockedOverlays.size(); ++overlay)
    environmentLockedOverlays[overlay]->SetActive(overlay + 1 >= Progress().size());

  const auto current = Service::Get<WorldService>()->ActiveAreaSavedData();
  const auto markers = environmentsContrainer->Owner().GetComponentsInChildren<MapAreaMarker>(Search::All);
  for (std::size_t index = 0; index < markers.size(); ++index) {
    // The markers form one flat list with three to an environment: marker 7 is environment 2, area
    // 1. Their order in the scene therefore decides which area each one shows.
    const std::size_t environment = index / NUM_AREA_IN_ENVIRONMENTS;
    const std::size_t area = index % NUM_AREA_IN_ENVIRONMENTS;
    const auto progress = ProgressIn(environment, area);
    const std::size_t items = Environments().at(environment)->Areas.at(area)->AreaItems.size();
    // An unreached area has no progress, which makes all three flags false. A reached one is
    // complete when as many items are placed as the settings list.
    markers[index]->Show(progress != nullptr, progress && progress->PlacedAreaItemIds.size() == items,
                         progress && progress->AreaId == current->AreaId);
  }
}

void PNL_Map::ShowEnvironmentDescription() {
  // The closing page, number 4, has no environment to describe, so the box around the text is
  // hidden.
  const bool exists = viewingEnvironmentNum < NUM_TOTAL_ENVIRONMENT_OBJECTS;
  environmentDescriptionText->Owner().Parent()->SetActive(exists);
  if (exists)
    environmentDescriptionText->Set(LocID(At(Environments(), viewingEnvironmentNum)->EnvId));
}

// Turning pages

Vec2 PNL_Map::PagePosition() const {
  // Page 2 with a spacing of 3000 lies at x = -6000. The height is kept.
  return {static_cast<float>(-viewingEnvironmentNum * horizontalSpacing), environmentsContrainer->AnchoredPosition().y};
}

void PNL_Map::DetectSwipe() {
  // Without an anchor the distance is 0, which returns here while the threshold is not negative,
  // so the anchor can be read below.
  if (HorizontalMoveValue() <= swipeThreshold)
    return;
  // Dragging left brings the page on the right: from 400 to 340 is 60, past the default threshold
  // of 50, and turns right.
  UI_MapArrowPressed(fingerPosition.x < fingerAnchor->x);
  // A long drag has to cover the threshold again for its next page. The anchor moves even if the
  // turn was refused during a scroll.
  fingerAnchor = fingerPosition;
}

void PNL_Map::UI_MapArrowPressed(bool isRight) {
  // The arrow's visibility also guards the page number, since a swipe past either end meets a
  // hidden arrow here.
  if (inputDisabled || !(isRight ? mapButtonRight : mapButtonLeft)->ActiveInHierarchy())
    return;
  inputDisabled = true;
  viewingEnvironmentNum += isRight ? 1 : -1;
  ShowArrows();
  StartRoutine(ScrollMap());
}

Routine PNL_Map::ScrollMap() {
  EventManager::Fire(this, Events::Au_Worldmap_Move{});
  const Vec2 start = environmentsContrainer->AnchoredPosition();
  // With the default 0.5 seconds and frames of 0.125, t grows by 0.25 and the scroll takes four
  // steps. Clamping the last step makes the strip land exactly on its page.
  for (float t = 0; t < 1;) {
    t += Time::Delta() / mapScrollTime;
    environmentsContrainer->SetAnchoredPosition(glm::mix(start, PagePosition(), Clamp01(t)));
    co_await NextFrame();
  }
  ShowEnvironmentDescription();
  // Releases the lock that UI_MapArrowPressed took; until then presses and swipes do nothing.
  inputDisabled = false;
}

// Describing an area and going there

void PNL_Map::UI_EnvironmentButtonPressed(std::string environmentAndArea) {
  if (inputDisabled || environmentAndArea.empty())
    return;
  // "12" means environment 1, area 2. A single character serves as both. The indices are kept for
  // the travel button.
  describedEnvironment = static_cast<std::size_t>(environmentAndArea.front() - '0');
  describedArea = static_cast<std::size_t>(environmentAndArea.back() - '0');
  const auto area = Environments().at(describedEnvironment)->Areas.at(describedArea);
  const bool reached = ProgressIn(describedEnvironment, describedArea) != nullptr;
  ShowView(areaDescriptionContainer);
  // An unreached area can be read about but not travelled to.
  travelToAreaButton->SetInteractable(reached);
  travelToAreaButtonOverlay->SetActive(!reached);
  descriptionAreaNameLabel->Set(LocID(area->AreaId));
  descriptionMinigamesLabel->SetText(MinigameTitles(area->PlaylistId));
  minigamesIncludedLabel->Set("Popups_AvailableMinigames"_loc);
}

void PNL_Map::UI_EnvironmentDescriptionCloseButtonPressed() {
  if (!inputDisabled)
    ShowView(mapContainer);
}

void PNL_Map::UI_TravelToEnvironmentButtonPressed() {
  if (inputDisabled)
    return;
  ShowView(travelingLoadingContainer);
  // Progress is looked up again here. If the area is not reached, both pointers are null and the
  // routine below skips the change of area.
  const auto environment =
      ProgressIn(describedEnvironment, describedArea) ? Environments().at(describedEnvironment) : nullptr;
  TravelToEnvironmentLoading(environment, environment ? environment->Areas.at(describedArea) : nullptr).Detach();
}

// Holds the settings by shared pointer so that they last through the waits. The download and the
// closing of the map follow on both paths.
Task<> PNL_Map::TravelToEnvironmentLoading(std::shared_ptr<EnvironmentSettings> environment,
                                           std::shared_ptr<AreaSettings> area) {
  if (environment && area) {
    const bool backToCurrent = area->AreaId == Service::Get<WorldService>()->ActiveAreaSavedData()->AreaId;
    co_await SetupPreviousEnvironment(environment, area, backToCurrent);
    BeanUIShowcase::Instance()->SpawnBeanWorldHub();
  }
  co_await Service::Get<MinigameService>()->DownloadMinigamePlaylistDependencies();
  co_await Delay(0.002);
  Log::Info("Finished loading screen");
  ShowView(mapContainer);
  UI_ClosePopup_Confirm();
}

// The old area is unloaded before the new asset is loaded, and the items are placed only after
// that load has finished. The player's active area gets its build task items, any other the items
// of a previous area.
Task<> PNL_Map::SetupPreviousEnvironment(std::shared_ptr<EnvironmentSettings> environment,
                                         std::shared_ptr<AreaSettings> area, bool backToCurrent) {
  const auto world = Service::Get<WorldService>();
  world->UnloadActiveAreaAsset();
  world->UnloadCurrentArea();
  co_await world->LoadAreaAsset(area);
  if (backToCurrent)
    co_await world->PlaceAllBuildTaskItems(0, true);
  else
    co_await world->PlaceAllItemsInPreviousArea(environment, area);
}

} // namespace Kivo4
