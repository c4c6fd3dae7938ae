/*
 * Draws the active area's progress with a row for each of its items, and plays out a purchase. The
 * purchase arrives as an event: RevealItem rebuilds the rows, hides the list, waits until the item
 * is placed, then shows the list again or closes the screen after the last item. Each refresh
 * destroys the rows and makes new ones, so a reference to a row must not be kept across it.
 */
#include "screens/hub/world/PNL_AreaBuild.h"

#include "core/constants/UIPanelIds.h"
#include "core/scene/PlatformSpecificControls.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "player/Area.h"
#include "player/WorldService.h"
#include "screens/hub/world/AreaBuildTaskUI.h"
#include "ui/labels/UILocLabelBase.h"
#include "ui/localisation/LocManager.h"
#include "ui/panels/UIPanelService.h"

#include <ranges>

using namespace Engine;
using namespace Kivo4::Events;
using namespace Nimbrel::Localisation;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(PNL_AreaBuild, type) {
  using Self = PNL_AreaBuild;
  type.Base<UIPanel>()
      .Field("areaTitleLabel", &Self::areaTitleLabel)
      .Field("areaProgressSlider", &Self::areaProgressSlider)
      .Field("scrollRect", &Self::scrollRect)
      .Field("progressCounterLabel", &Self::progressCounterLabel)
      .Field("taskItemToClone", &Self::taskItemToClone)
      .Field("taskItemsHolder", &Self::taskItemsHolder)
      .Field("loadingOverlay", &Self::loadingOverlay)
      .Field("inputsBlocker", &Self::inputsBlocker)
      .Field("panelBackground", &Self::panelBackground)
      .Field("mainPanel", &Self::mainPanel)
      .Field("exitButton", &Self::exitButton)
      .Method("UI_MapButtonClicked", &Self::UI_MapButtonClicked);
}

void PNL_AreaBuild::OnInit() {
  EventManager::Listen<AreaItemPurchasedEvent>({this, &PNL_AreaBuild::OnItemPurchased});
}

// The list is shown explicitly because RevealItem leaves it hidden when it closes the screen after
// an area's last item.
void PNL_AreaBuild::OnTurnOn() {
  ShowList(true);
  RefreshUI();
  EventManager::Fire(this, Analytics::AnalyticsUiPanelOpenedEvent{Name()});
}

void PNL_AreaBuild::OnUpdate() {
  if (PlatformSpecificControls::AndroidBackButtonPressed(*this))
    UI_ClosePopup_Cancel();
}

// The blocker is the reverse of the list, so input is held back while an item appears. The loading
// overlay goes off in both cases.
void PNL_AreaBuild::ShowList(bool shown) {
  loadingOverlay->SetActive(false);
  inputsBlocker->SetActive(!shown);
  panelBackground->SetActive(shown);
  mainPanel->SetActive(shown);
}

void PNL_AreaBuild::RefreshUI() {
  const auto world = Service::Get<WorldService>();
  // An area without a text row leaves the label as it was.
  if (const LocID title(world->ActiveAreaSettings()->AreaId); LocManager::FindRow(title))
    areaTitleLabel->Set(title);
  const std::size_t placed = world->ActiveAreaSavedData()->PlacedAreaItemIds.size();
  const std::size_t total = world->ActiveAreaAsset()->AreaItems().size();
  // The slider counts items, not a fraction: with 2 of 5 placed it stands at 2 of 5 and the label
  // reads "2/5".
  areaProgressSlider->SetMaxValue(static_cast<float>(total));
  areaProgressSlider->SetValue(static_cast<float>(placed));
  progressCounterLabel->SetText(fmt::format("{}/{}", placed, total));
  RefreshTasks();
}

void PNL_AreaBuild::RefreshTasks() {
  ClearTasks();
  const auto world = Service::Get<WorldService>();
  const std::size_t total = world->ActiveAreaAsset()->AreaItems().size();
  for (std::size_t index = 0; index < total; ++index) {
    // The count comes from the asset but the item from the settings, so both must list the same
    // items.
    const auto item = world->ActiveAreaSettings()->AreaItems.at(index);
    const auto row = Instantiate(taskItemToClone, taskItemsHolder);
    row->Bind(item);
    row->Owner().SetName(item->Id);
    // Each new row goes to the top, so items A, B, C appear as C, B, A.
    row->Owner().SetSiblingIndex(0);
    row->Owner().SetActive(world->IsAreaItemAvailableForPurchase(item));
    areaBuildTasks.push_back(row);
  }
  // The total includes rows that are hidden, so an area of four items can scroll even when one row
  // is visible.
  scrollRect->SetEnabled(total > 3);
  taskItemToClone->Owner().SetActive(false);
}

void PNL_AreaBuild::ClearTasks() {
  // The member is emptied before the rows are destroyed, so it holds no dead row.
  for (const auto& row : std::exchange(areaBuildTasks, {}))
    row->Owner().Destroy();
}

// Takes the event by value, since the coroutine runs on after the handler that was lent it has
// returned.
Task<> PNL_AreaBuild::RevealItem(AreaItemPurchasedEvent purchase) {
  RefreshUI();
  ShowList(false);
  co_await Service::Get<WorldService>()->ActiveAreaAsset()->PlaceItem(purchase.ItemId, false);
  if (purchase.LastItemInArea)
    UI_ClosePopup_Confirm();
  else
    ShowList(true);
}

void PNL_AreaBuild::UI_MapButtonClicked() {
  UI_ClosePopup_Confirm();
  PanelService().GetPanel<UIPanel>(UIPanelIds::Map)->ShowPopup({}, true);
}

auto PNL_AreaBuild::GetFirstBuyButton(bool /*shouldShow*/) -> Object {
  if (areaBuildTasks.empty())
    return {};
  // The last row made is the topmost on screen, hence the reverse walk. A row under an inactive
  // parent is passed over too. The result is the row's object, not the button within it.
  for (const auto& row : areaBuildTasks | std::views::reverse)
    if (row->Owner().ActiveInHierarchy())
      return &row->Owner();
  throw InvalidOperationException("Failed to get buy button. All Build tasks in the environment have been completed.");
}

auto PNL_AreaBuild::GetExitButton(bool shouldShow) -> Object {
  if (shouldShow)
    exitButton->SetActive(true);
  return exitButton;
}

} // namespace Kivo4
