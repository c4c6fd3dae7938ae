/*
 * Pairs the player's progress records with the world settings and keeps the matching area loaded
 * in the scene. SetupWorldArea is the main path: it releases what is shown, lets SetActiveData
 * derive the pairing, loads that area and places the items already bought. Buying an item or
 * completing an area sends a request, applies the answer to the user's data and then derives the
 * pairing again. Most methods read the shared pairing in `active`, so SetActiveData has to run
 * before them and again after an answer has been applied.
 */
#include "player/WorldService.h"

#include "backend/ServerService.h"
#include "backend/SwallowedFailure.h"
#include "core/GameLogger.h"
#include "core/constants/GameConstants.h"
#include "core/content/Kivo4Addressables.h"
#include "core/content/RuntimeAddressableVariables.h"
#include "core/settings/WorldSettings.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "events/AnalyticsEvents.h"
#include "events/AudioEvents.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"
#include "events/QuestEvents.h"
#include "framework/services/DeclareService.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "player/Area.h"
#include "player/AreaItem.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using namespace Kivo4::Events;
using namespace Nimbrel::GameFramework;
using Nimbrel::Events::EventManager;

namespace Kivo4 {
namespace {

/// Quests name an environment as the player reads it.
std::string EnvironmentDisplayName(const std::string& envId) {
  static const std::map<std::string, std::string> names{{"E_GrassyForest", "Grassy Forest"},
                                                        {"E_IcecapMountain", "Icecap Mountain"},
                                                        {"E_SandyDunes", "Sandy Dunes"},
                                                        {"E_Blunkworld", "Blunk World"}};
  const auto found = names.find(envId);
  // An id that is not listed comes back unchanged, so the caller then compares the raw id with the
  // quest's name.
  return found != names.end() ? found->second : envId;
}

bool HasItem(const AreaSettings& area, const std::string& itemId) {
  // Null entries count as no match.
  return std::ranges::any_of(area.AreaItems, [&itemId](const auto& item) { return item && item->Id == itemId; });
}

// An index past the end and a null entry both give null, so a caller needs only one test.
template <class T> std::shared_ptr<T> EntryOrNone(const std::vector<std::shared_ptr<T>>& list, std::size_t index) {
  return index < list.size() ? list[index] : nullptr;
}

void Release(Ref<Area>& area) {
  if (!area)
    return;
  Log::Info("Releasing area {}", area->Name());
  // The exchange empties the caller's reference before the instance is released, so nothing can
  // reach the area through it during the release, and a second call returns at the test above.
  Core::Kivo4Addressables::ReleaseInstance(&std::exchange(area, {})->Owner());
}

/// The records in the answer are what the player has paid for, so a balance that cannot be fetched stops nothing.
Task<> ApplyAnswer(Json answer) {
  // The records are updated first, so they are in place even if the fetch fails. Settled hands
  // that failure over as a value; one thrown by the update itself still reaches the caller.
  ServerService::User()->UpdateAllData(answer);
  if (const Error error = co_await ServerService::User()->FetchInventory().Settled())
    Log::Warning("The inventory could not be fetched: {}", error.Message());
}

} // namespace

ENGINE_REGISTER(WorldService, type) {
  type.Base<Component>();
  DeclareService(type).DependsOn<ServerService, MinigameService>();
}

// The reference points into `active`, which SetActiveData overwrites. Copy the shared pointers out
// of it before a wait instead of holding the reference.
const WorldService::Pairing& WorldService::Active() const {
  if (!active)
    throw InvalidOperationException("No area of the world is active.");
  return *active;
}

Task<> WorldService::InitEssentials() {
  // Leaving here keeps `active` empty: what goes through Active() then throws, while the questions
  // that test `active` themselves answer false.
  if (Scenes::Active()->Name() != GameConstants::GameInitSceneName) {
    Log::Info("Will not load WorldService. This should only happen if the game is started directly from a minigame "
              "scene.");
    co_return;
  }
  // SetActiveData falls back on the first area of the first environment, so there is nothing to
  // show without one.
  const auto first = EntryOrNone(WorldSettings::Settings()->Environments, 0);
  if (!first || first->Areas.empty()) {
    Log::Error("The world settings are invalid: they hold no area.");
    co_return;
  }
  co_await ShowWorld("World server init");
  // Subscribed only after the world has been shown once, so neither early return above leaves a
  // handler behind.
  ServerService::AddOnReFetch({this, &WorldService::OnReFetch});
}

Task<> WorldService::ShowWorld(std::string doneMessage) {
  co_await SetupWorldArea(0, true);
  co_await Service::Get<MinigameService>()->DownloadMinigamePlaylistDependencies();
  Log::Info(doneMessage);
}

// Showing an area

Task<> WorldService::SetupWorldArea(float delayBetweenPlacement, bool immediate) {
  // Both areas go before the pairing changes. LoadAreaAsset is then given the very pointer held in
  // the pairing, which is how it knows to fill the active slot.
  UnloadActiveAreaAsset();
  UnloadCurrentArea();
  SetActiveData();
  Log::Info("Loading environment {}, area {}", Active().environment->EnvId, Active().area->AreaId);
  co_await LoadAreaAsset(Active().area);
  co_await PlaceAllBuildTaskItems(delayBetweenPlacement, immediate);
}

void WorldService::SetActiveData() {
  const auto settings = WorldSettings::Settings();
  const auto world = ServerService::User()->WorldPlayerData();
  auto& environments = world->EnvironmentsProgress;
  // The last record is the active one. Two environments, the second with three areas, give e = 1
  // and a = 2. The max keeps an empty list at index 0, where an unsigned 0 - 1 would wrap round.
  const std::size_t e = std::max<std::size_t>(environments.size(), 1) - 1;
  const std::size_t a = environments.empty() ? 0 : std::max<std::size_t>(environments[e]->AreasProgress.size(), 1) - 1;

  Pairing pairing{.environment = EntryOrNone(settings->Environments, e)};
  if (pairing.environment)
    pairing.area = EntryOrNone(pairing.environment->Areas, a);
  // Records may reach further than the settings do, or an entry may be null; the first area of the
  // first environment is used then.
  if (!pairing.area) {
    pairing.environment = At(settings->Environments, 0);
    pairing.area = At(pairing.environment->Areas, 0);
  }

  // With no environment e and a are both 0, so the record pushed here is the one that they index.
  // The same holds for a and an empty list of areas below.
  if (environments.empty()) {
    environments.push_back(std::make_shared<EnvironmentPlayerData>());
    environments[e]->EnvironmentId = pairing.environment->EnvId;
    Log::Info("Adding the new areas things");
  }
  auto& areas = environments[e]->AreasProgress;
  if (areas.empty())
    areas.emplace_back(std::make_shared<AreaPlayerData>())->AreaId = pairing.area->AreaId;

  // Read only after the missing records have been added, since before that e and a may lie past
  // the end.
  pairing.environmentProgress = environments[e];
  pairing.areaProgress = areas[a];
  active = std::move(pairing);
  Log::Info("Set Active Data has finished");
  // Fired after `active` is set, so that a listener asking for the active area gets the new one.
  EventManager::Fire<WorldActiveDataChangedEvent>(this);
}

Task<> WorldService::LoadAreaAsset(std::shared_ptr<AreaSettings> areaData) {
  Log::Info("Loading area {}", areaData->AreaId);
  // The flag is set before the wait, so a load that overlaps this one does not start the same work
  // again.
  if (!std::exchange(contentVersionResolved, true))
    co_await Utilities::RuntimeAddressableVariables::InitRuntimeVariables();
  const Ref<GameObject> object =
      co_await Core::Kivo4Addressables::InstantiateAsync(areaData->AreaContentKey(), &Owner());

  // Compares pointers, not ids, and does so after the wait. An area that was active when the load
  // began therefore counts as an earlier one if the pairing has moved on meanwhile.
  isViewingPreviousArea = areaData != Active().area;
  if (isViewingPreviousArea)
    previousAreaSettings = areaData;
  // The view flag has already changed here, but the slot has not. If no earlier area is loaded,
  // PlaceAllItemsInPreviousArea takes that as its cue to go back to the active one.
  if (!object)
    co_return;

  // Two loads may have overlapped, and the loser's area must not stay in the scene.
  Ref<Area>& shown = isViewingPreviousArea ? previousAreaAsset : activeAreaAsset;
  Release(shown);
  shown = object->GetComponent<Area>();
  if (isViewingPreviousArea)
    EventManager::Fire<AreaEnteredEvent>(this);
  EventManager::Fire(this, AudioAreaAmbience{areaData->AreaId});
}

Task<> WorldService::PlaceAllBuildTaskItems(float delayBetweenPlacement, bool immediate) {
  const Ref<Area> area = activeAreaAsset;
  // A failed load is logged, not thrown, so callers such as RequestCompletion carry on without the
  // display.
  if (!area) {
    GameLogger::Log(fmt::format("Area {} of {} failed to load.", Active().area->AreaId, Active().environment->EnvId));
    co_return;
  }
  area->HideAllItems();
  EventManager::Fire<AudioAreaGenericItemPlacement>(this);

  // The area can be released during any of these waits.
  for (const Ref<AreaItem>& item : std::vector(area->AreaItems())) {
    // The loop walks a copy of the list, which stays valid when the area goes, and tests each
    // reference before using it.
    if (!item || !IsActiveAreaBuildTaskCompleted(item->Id()))
      continue;
    if (delayBetweenPlacement > 0)
      co_await Delay(delayBetweenPlacement);
    // An item that vanished during the delay means that its area was released, so the rest is
    // given up.
    if (!item)
      co_return;
    co_await area->PlaceItem(item->Id(), immediate);
    EventManager::Fire<AudioAreaGenericItemPlacement>(this);
  }
}

Task<> WorldService::PlaceAllItemsInPreviousArea(std::shared_ptr<EnvironmentSettings>,
                                                 std::shared_ptr<AreaSettings> areaSettings) {
  // Items of an earlier area appear at once, without the delay or the sounds of the active one.
  if (const Ref<Area> area = previousAreaAsset) {
    area->HideAllItems();
    for (const Ref<AreaItem>& item : area->AreaItems())
      if (HasBuildTaskBeenCompleted(item->Id(), areaSettings))
        co_await area->PlaceItem(item->Id(), true);
    co_return;
  }
  // The view is reset before the load, so that ShownAreaAsset already means the active area while
  // the waits run.
  isViewingPreviousArea = false;
  previousAreaSettings = nullptr;
  co_await LoadAreaAsset(Active().area);
  co_await PlaceAllBuildTaskItems(0, false);
}

void WorldService::UnloadActiveAreaAsset() {
  Release(activeAreaAsset);
}

void WorldService::UnloadCurrentArea() {
  Release(previousAreaAsset);
}

void WorldService::EnableCurrentAreaObject(bool enable) {
  if (const Ref<Area> area = ShownAreaAsset())
    area->Owner().SetActive(enable);
}

std::string WorldService::GetCurrentAreaPlaylistID() const {
  return (isViewingPreviousArea ? previousAreaSettings : Active().area)->PlaylistId;
}

// Building

Task<bool> WorldService::TryCompleteBuildTask(std::shared_ptr<AreaItemSettings> areaItem) {
  Log::Info("Trying to build {}", areaItem->Id);
  // An item already built is turned down here, without a request to the back end.
  if (IsActiveAreaBuildTaskCompleted(areaItem->Id))
    co_return false;

  PurchaseAreaItem::Request request;
  // The environment and area ids are taken from the progress records, not from the settings.
  request.EnvironmentId = Active().environmentProgress->EnvironmentId;
  request.AreaId = Active().areaProgress->AreaId;
  request.AreaItemId = areaItem->Id;

  bool purchased = false;
  try {
    const auto response = co_await ServerService::Execute<PurchaseAreaItem>(request);
    if (!response.PurchaseSuccessful) {
      GameLogger::Log("Failed to purchase Area Item. TODO display error popup");
      co_return false;
    }
    co_await ApplyAnswer(response.Raw);
    // Set before the steps that may still throw: if pairing or announcing fails, the failure is
    // logged and the caller still learns that the item was bought.
    purchased = true;
    // The answer has replaced the records, and the old pairing still holds the former ones.
    // AnnouncePurchase counts placed items, so the pairing has to be renewed first.
    SetActiveData();
    co_await AnnouncePurchase(request.EnvironmentId, request.AreaId, areaItem);
  } catch (...) {
    LogSwallowedFailure("PurchaseAreaItem");
  }
  co_return purchased;
}

Task<> WorldService::AnnouncePurchase(std::string envId, std::string areaId, std::shared_ptr<AreaItemSettings> item) {
  // Counted before any wait, because completing the area below moves the pairing on to the next
  // one.
  const bool wasLast = AreAllBuildTasksCompletedInActiveArea();
  EventManager::Fire(this, AreaItemPurchasedEvent{.ItemId = item->Id, .LastItemInArea = wasLast});
  if (wasLast) {
    co_await Delay(2);
    co_await CompleteActiveArea(false);
  }

  // The ids were passed in by value for this point: after a completion the active area may no
  // longer be the one in which the item was bought.
  EventManager::Fire(this, AnalyticsDecorationUnlockedEvent{envId, areaId, item->Id, item->Cost});
  if (EnvironmentDisplayName(envId) == ServerService::User()->DailyQuestData()->SpecificEnvironmentBuildRequired)
    EventManager::Fire(this, QuestPlaceItemInEnvironmentCompletedEvent{EDailyQuestID::PlaceItemIn});
}

Task<> WorldService::CompleteActiveArea(bool forceCompletion) {
  if (!forceCompletion && !AreAllBuildTasksCompletedInActiveArea())
    co_return;
  EventManager::Fire<AudioAreaCompleted>(this);
  // Copied out of the pairing, which may be replaced during the request; the event must name the
  // area that was completed.
  const std::string envId = Active().environment->EnvId;
  const std::shared_ptr<AreaSettings> area = Active().area;
  Log::Info("Completing area {} of {} in version {}", area->AreaId, envId, Platform::Version());

  bool completed = false;
  try {
    // If the request throws, `completed` stays false and the hub gets its controls back. If a
    // listener throws after it was set, the next area is still set up.
    completed = co_await RequestCompletion(envId, area->AreaId);
    if (completed) {
      Log::Info("Firing AreaCompletedEvent.");
      EventManager::Fire(this, AreaCompletedEvent{.CompletedAreaId = area->AreaId, .BeanReward = area->RewardBeanName});
    }
  } catch (...) {
    LogSwallowedFailure("CompleteArea");
  }

  // Detached, so the caller does not wait for the next area to load.
  if (completed)
    SetupWorldArea(0, true).Detach();
  else
    EventManager::Fire<AreaEnteredEvent>(this); // The hub gives its controls back on this.
}

Task<bool> WorldService::RequestCompletion(std::string envId, std::string areaId) {
  CompleteArea::Request request;
  request.EnvironmentId = std::move(envId);
  request.AreaId = std::move(areaId);
  const auto response = co_await ServerService::Execute<CompleteArea>(request);
  // The answer carries the player's records, which name friends by their account ids.
  Log::Info("CompleteArea Response: {}", MemberNames(response.Raw));
  if (response.IsRefusal())
    co_return false;

  // The finished area is built up once more, while the old record still says that it is the active one.
  co_await PlaceAllBuildTaskItems(0, false);
  // Applied only after the placing above, which reads the old records. The pairing itself is
  // renewed later, by SetupWorldArea.
  co_await ApplyAnswer(response.Raw);
  Log::Info("World data updated.");
  co_return true;
}

// Questions

bool WorldService::IsActiveAreaBuildTaskCompleted(const std::string& buildItemId) const {
  // The item must belong to the active area's settings and also be among the placed ids. With no
  // active area the answer is false, not an exception.
  return active && HasItem(*active->area, buildItemId) &&
         std::ranges::count(active->areaProgress->PlacedAreaItemIds, buildItemId) > 0;
}

bool WorldService::HasBuildTaskBeenCompleted(const std::string& buildItemId,
                                             const std::shared_ptr<AreaSettings>& areaSettings) const {
  if (!areaSettings)
    return false;
  // A record for the area is enough, and the item id is not looked at in that case.
  for (const auto& environment : ServerService::User()->WorldPlayerData()->EnvironmentsProgress)
    for (const auto& area : environment->AreasProgress)
      if (area->AreaId == areaSettings->AreaId)
        return true;
  return HasItem(*areaSettings, buildItemId) &&
         std::ranges::count(Active().areaProgress->PlacedAreaItemIds, buildItemId) > 0;
}

bool WorldService::IsAreaItemAvailableForPurchase(const std::shared_ptr<AreaItemSettings>& areaItem) const {
  if (!areaItem) {
    GameLogger::Log("AreaItem is null");
    return false;
  }
  // Dependencies are positions in the active area's item list: {0, 2} asks for the first and third
  // items to be built. An empty list asks for nothing. The price plays no part here.
  return !IsActiveAreaBuildTaskCompleted(areaItem->Id) &&
         std::ranges::all_of(areaItem->Dependencies, [this](int index) {
           return IsActiveAreaBuildTaskCompleted(At(Active().area->AreaItems, index)->Id);
         });
}

bool WorldService::AreAllBuildTasksCompletedInActiveArea() const {
  // Compares numbers, not ids: five placed ids against five items in the loaded area mean that it
  // is finished.
  return active && active->areaProgress->PlacedAreaItemIds.size() == activeAreaAsset->AreaItems().size();
}

bool WorldService::AreAllAreasCompletedInActiveEnv() const {
  return active && active->environmentProgress->AreasProgress.size() == active->environment->Areas.size();
}

bool WorldService::HasPlayerFinishedAllAreas() const {
  // The loaded area is tested first because the count after it needs one.
  return activeAreaAsset && AreAllBuildTasksCompletedInActiveArea() &&
         Active().environment == WorldSettings::Settings()->Environments.back();
}

bool WorldService::IsPlayerInFirstArea() const {
  // Compared by id, and throws while no area is active.
  return Active().area->AreaId == At(At(WorldSettings::Settings()->Environments, 0)->Areas, 0)->AreaId;
}

} // namespace Kivo4
