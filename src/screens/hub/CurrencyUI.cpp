/*
 * Keeps a label equal to the player's balance of one currency and opens the store on a tap. The
 * amount arrives in two ways, from the events for currency received and spent, which carry the new
 * total, and from ShowBalance, which reads it from the user's data. Both end in Refresh.
 */
#include "screens/hub/CurrencyUI.h"

#include "backend/ServerService.h"
#include "core/GameLogger.h"
#include "core/constants/UIPanelIds.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "screens/features/store/PNL_Store.h"
#include "screens/hub/showcases/BeanUIShowcase.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Kivo4::Events;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;
using Nimbrel::UIPanels::UIPanel;

namespace Kivo4 {

ENGINE_REGISTER(CurrencyUI, type) {
  type.Base<Component>()
      .Field("ownedAmountLabel", &CurrencyUI::ownedAmountLabel)
      .Field("currency", &CurrencyUI::currency)
      .Method("UI_ShowStoreButton", &CurrencyUI::UI_ShowStoreButton);
}

template <class Change> void CurrencyUI::OnBalanceChanged(const Change& change) {
  // The events are sent for every currency, so those of another one are ignored. The new total is
  // shown as it comes, with no adding up here that could drift.
  if (change.CurrencyCode == CurrencyKeys::GetCurrencyKey(currency))
    Refresh(change.NewTotalAmount);
}

void CurrencyUI::OnStart() {
  EventManager::Listen<CurrencyReceivedEvent>({this, &CurrencyUI::OnBalanceChanged<CurrencyReceivedEvent>});
  EventManager::Listen<CurrencySpentEvent>({this, &CurrencyUI::OnBalanceChanged<CurrencySpentEvent>});
  // A refetch can change the balance without either event, so the label is read anew after it.
  ServerService::AddOnReFetch({this, &CurrencyUI::ShowBalance});
  ShowBalance().Detach();
}

// It waits for nothing; it is a Task because that is the form in which OnStart hands it to
// AddOnReFetch.
Task<> CurrencyUI::ShowBalance() {
  Refresh(ServerService::User()->Currency().GetCurrencyAmount(CurrencyKeys::GetCurrencyKey(currency)));
  co_return;
}

void CurrencyUI::Refresh(int amount) {
  GameLogger::Log(fmt::format("Refresh currency called for amount: {}", amount));
  ownedAmountLabel->SetText(std::to_string(amount));
}

void CurrencyUI::UI_ShowStoreButton() {
  const auto minigames = Service::Get<MinigameService>();
  // Only a game that is running is toggled, as a second toggle would set a paused one going behind
  // the store. PNL_Store resumes it on closing.
  if (minigames->MinigamesSessionRunning() && !minigames->MinigamePaused())
    minigames->TogglePauseGame();

  auto& panels = UIPanel::PanelService();
  // The bean on show belongs to the collectibles panel, so it is put away before the store opens
  // over that panel.
  if (panels.PanelIsActive(UIPanelIds::Collectibles))
    BeanUIShowcase::Instance()->ToggleCollectablesBean(false);
  PNL_Store::Instance()->OpenAtGems();
}

} // namespace Kivo4
