/*
 * Announces the menu through events when it is shown, and moves the game on to the hub when its
 * button is pressed. Leaving from the initial scene also sends a snapshot of the player's
 * currency, bean and place in the world.
 */
#include "screens/hub/startup/PNL_MainMenu.h"

#include "backend/ServerService.h"
#include "core/constants/GameConstants.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Scene.h"
#include "events/AnalyticsEvents.h"
#include "events/AudioEvents.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"
#include "framework/GameFSM.h"
#include "framework/services/Service.h"
#include "player/Area.h"
#include "player/AreaItem.h"
#include "player/WorldService.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using namespace Kivo4::Events;
using namespace Nimbrel::GameFramework;
using Nimbrel::Events::EventManager;

namespace Kivo4 {

namespace {

// The count of placed items serves as the index of the next: with 3 of 5 placed it is items[3],
// the fourth. With all 5 placed the size test comes first and gives "None", so the index never
// passes the end.
std::string NextDecoration(const WorldService& world) {
  const auto& items = world.ActiveAreaAsset()->AreaItems();
  const std::size_t placed = world.ActiveAreaSavedData()->PlacedAreaItemIds.size();
  return world.HasPlayerFinishedAllAreas() || placed >= items.size() ? "None" : items[placed]->Id();
}

AnalyticsPlayerSnapshotEvent Snapshot() {
  const auto user = ServerService::User();
  const auto world = Service::Get<WorldService>();
  return {.CoinTotal = user->Currency().Coins(),
          .GemTotal = user->Currency().Gems(),
          .EnergyTotal = 9999,
          .MinigameID = "Null",
          .CurrentBeanEquipped = user->CoreData()->EquippedBean,
          .CurrentEnvironmentID = world->ActiveEnvSettings()->EnvId,
          .CurrentArea = world->ActiveAreaSettings()->AreaId,
          .CurrentDecoration = NextDecoration(*world)};
}

} // namespace

ENGINE_REGISTER(PNL_MainMenu, type) {
  // The handler is exposed under this string; nothing in the class calls it directly.
  type.Base<UIPanel>().Method("UI_HubButtonPressed", &PNL_MainMenu::UI_HubButtonPressed);
}

void PNL_MainMenu::OnShowCalled() {
  EventManager::Fire(this, GameLoadedCompletedEvent{});
  EventManager::Fire(this, AudioMusic_Splash{});
  EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{Name()});
}

void PNL_MainMenu::UI_HubButtonPressed() {
  // BeanUIShowcase also listens for this event and spawns the hub bean on it, so it does more than
  // report. It is fired before the state changes.
  if (Scenes::Active()->Name() == GameConstants::GameInitSceneName)
    EventManager::Fire(this, Snapshot());
  GameFSM::FSM().ChangeState("HubWorld");
  EventManager::Fire(this, AudioHubworldMusicPlay{});
}

} // namespace Kivo4
