/*
 * Shows what the player has gained, or that a purchase failed, in one popup driven by events. The
 * three handlers registered in OnInit check their data, call Open for the heading and layout, and
 * add a line for each reward through AddLine. The lines stay until UI_ClaimButtonClicked destroys
 * them, so that method has to be the way out of the popup.
 */
#include "screens/features/store/PNL_Popup_PurchaseSuccessful.h"

#include "backend/ServerService.h"
#include "core/scene/PlatformSpecificControls.h"
#include "engine/reflect/Register.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "screens/features/ClonedRows.h"
#include "ui/localisation/LocManager.h"
#include "ui/panels/UIPanel.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using namespace Kivo4::Events;
using Nimbrel::Events::EventManager;
using Nimbrel::Localisation::LocID;
using Nimbrel::Localisation::LocManager;

namespace Kivo4 {

ENGINE_REGISTER(PNL_Popup_PurchaseSuccessful, type) {
  using Self = PNL_Popup_PurchaseSuccessful;
  type.Base<UIPanel_Popup>()
      .Field("title", &Self::title)
      .Field("purchaceUnsuccessfulContainer", &Self::purchaceUnsuccessfulContainer)
      .Field("rewardContainer", &Self::rewardContainer)
      .Field("rewardListHolder", &Self::rewardListHolder)
      .Field("rewardObjectTemplate", &Self::rewardObjectTemplate)
      .Method("UI_ClaimButtonClicked", &Self::UI_ClaimButtonClicked);
}

void PNL_Popup_PurchaseSuccessful::OnInit() {
  using Self = PNL_Popup_PurchaseSuccessful;
  EventManager::Listen<ShowStorePurchasesScreen>({this, &Self::ShowStorePurchasesResultsScreen});
  // Fired among others by a challenge row after its reward has been granted.
  EventManager::Listen<ShowRewardGainedScreenEvent>({this, &Self::ShowRewardGainedScreen});
  EventManager::Listen<ShowDailyRewardGainedScreenEvent>({this, &Self::ShowDailyRewardGainedScreen});
}

void PNL_Popup_PurchaseSuccessful::OnUpdate() {
  // The back button takes the same route as the claim button, so the lines are cleared that way
  // too.
  if (PlatformSpecificControls::AndroidBackButtonPressed(*this))
    UI_ClaimButtonClicked();
}

void PNL_Popup_PurchaseSuccessful::Open(const std::string& heading, bool successful) {
  const LocID id(heading);
  // The heading may be a localisation key or finished text: a key with a row in the table is
  // translated, and anything else is shown as it stands.
  title->SetText(LocManager::FindRow(id) ? LocManager::GetTextViaLocHashID(id) : heading);
  rewardContainer->SetActive(successful);
  purchaceUnsuccessfulContainer->SetActive(!successful);
  // If the popup is already up, it is not opened again. The heading changes and the new lines join
  // those already listed.
  if (!PanelService().PanelIsActive(PanelId()))
    UIPanel::ShowPopup({}, true);
  EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{Name()});
}

Ref<RewardCardEntryUI> PNL_Popup_PurchaseSuccessful::AddLine(std::string_view id) {
  const auto line = CloneRow(rewardObjectTemplate, rewardListHolder, std::string(id));
  // Each line goes to the top, so items A and B followed by currency C read C, B, A.
  line->Owner().SetSiblingIndex(0);
  return line;
}

void PNL_Popup_PurchaseSuccessful::ShowStorePurchasesResultsScreen(const ShowStorePurchasesScreen& purchase) {
  const auto bundle = ServerService::GetCatalogItem(purchase.bundleCode);
  // An unknown bundle shows nothing at all, not even the failure layout.
  if (!bundle)
    return;
  Open(purchase.rewardScreenTitle, purchase.successful);
  // A failed purchase opens the popup with the unsuccessful container and no lines.
  if (!purchase.successful)
    return;
  for (const BundledItem& item : bundle->BundleItems()) {
    // These only mark the pack as owned.
    if (item.Id == "UltimateItem" || item.Id == "StarterItem")
      break;
    AddLine(item.Id)->CreateBundleItemCard(item);
  }
  // A separate loop, so the currencies are listed even if the one above stopped early.
  for (const BundledItem& currency : bundle->BundleCurrencies())
    AddLine(currency.Id)->CreateBundleItemCard(currency);
}

void PNL_Popup_PurchaseSuccessful::ShowRewardGainedScreen(const ShowRewardGainedScreenEvent& gain) {
  // Checked before Open, so that an event without rewards never brings up an empty popup.
  if (gain.Rewards.empty())
    return;
  Open(gain.TitleString, true);
  for (const Reward& reward : gain.Rewards)
    AddLine(EnumName(reward.Id))->CreateRewardCard(reward);
}

void PNL_Popup_PurchaseSuccessful::ShowDailyRewardGainedScreen(const ShowDailyRewardGainedScreenEvent& gain) {
  if (!gain.DailyRewards)
    return;
  Open(gain.TitleString, true);
  AddLine(EnumName(gain.DailyRewards->RewardType))->CreateDailyRewardCard(*gain.DailyRewards);
}

void PNL_Popup_PurchaseSuccessful::UI_ClaimButtonClicked() {
  // Open does not clear the list, so without this the next reward would appear among the old ones.
  DestroyClonedRows(*rewardListHolder);
  UI_ClosePopup_Confirm();
}

} // namespace Kivo4
