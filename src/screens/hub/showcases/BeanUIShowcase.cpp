/*
 * Loads bean models for the hub, the collection and the reward cage, and takes them away again.
 * Several game events lead to SpawnHubBean, which hands its model to hubBean; from then on
 * OnUpdate drives that bean while its container is shown. Collection and reward beans come through
 * the same SpawnModel, but are held in fields here and released through Kivo4Addressables. A
 * reward goes through SpawnBeanToUnlock and then UnlockBeanFromCage, and HideBeanCageUnlock gives
 * the hub its bean back.
 */
#include "screens/hub/showcases/BeanUIShowcase.h"

#include "backend/ServerService.h"
#include "backend/models/BackendKeys.h"
#include "core/GameLogger.h"
#include "core/constants/UIPanelIds.h"
#include "core/content/Kivo4Addressables.h"
#include "engine/animation/Animator.h"
#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"
#include "events/MinigameEvents.h"
#include "framework/services/Service.h"
#include "player/Area.h"
#include "player/CollectablesService.h"
#include "player/WorldService.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Kivo4::Events;
using Kivo4::Core::Kivo4Addressables;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

namespace {

// Filled by OnCreate, so Instance() has no showcase to give before that.
AppStatic<Ref<BeanUIShowcase>> instance;

// The name is taken by value because the coroutine outlives the call that started it. It becomes
// part of the address: "Foo" loads "CH_Foo_01".
Task<Ref<GameObject>> SpawnModel(std::string name, Ref<GameObject> parent,
                                 std::shared_ptr<AnimatorController> controller) {
  const Ref<GameObject> bean = co_await Kivo4Addressables::InstantiateAsync("CH_" + name + "_01", parent);
  bean->GetComponentInChildren<Animator>(Search::All)->SetController(controller);
  co_return bean;
}

} // namespace

ENGINE_REGISTER(BeanUIShowcase, type) {
  using Self = BeanUIShowcase;
  type.Base<Component>()
      .Field("collectiblesContrainer", &Self::collectiblesContrainer)
      .Field("areaRewardContainer", &Self::areaRewardContainer)
      .Field("beanWorldHubContrainer", &Self::beanWorldHubContrainer)
      .Field("BeanCollectiblesCamera", &Self::BeanCollectiblesCamera)
      .Field("beanCollectionsAnimatorController", &Self::beanCollectionsAnimatorController)
      .Field("collectiblesBeanSpawnPoint", &Self::collectiblesBeanSpawnPoint)
      .Field("areaRewardBeanSpawnPoint", &Self::areaRewardBeanSpawnPoint)
      .Field("cageAnimator", &Self::cageAnimator)
      .Field("beanUnlockAnimator", &Self::beanUnlockAnimator)
      .Field("beanHubWorldAnimatorController", &Self::beanHubWorldAnimatorController)
      .Field("beanHubWorldSpawnPoint", &Self::beanHubWorldSpawnPoint)
      .Field("beanSpeed", &Self::beanSpeed);
}

Ref<BeanUIShowcase> BeanUIShowcase::Instance() {
  return *instance;
}

void BeanUIShowcase::OnCreate() {
  *instance = this;
}

void BeanUIShowcase::OnStart() {
  // Each of these four events rebuilds the hub bean from scratch, even when the bean is still the
  // same one.
  const Action spawn{this, &BeanUIShowcase::SpawnBeanWorldHub};
  EventManager::Listen<Analytics::AnalyticsPlayerSnapshotEvent>(spawn);
  EventManager::Listen<BeanEquipedEvent>(spawn);
  EventManager::Listen<MinigameSessionEndedEvent>(spawn);
  EventManager::Listen<WorldHubPlayBeanMoveEvent>(spawn);
  EventManager::Listen<MinigameSessionStartedEvent>(Action{this, &BeanUIShowcase::OnSessionStarted});
  for (const Object& container : {collectiblesContrainer, areaRewardContainer, beanWorldHubContrainer})
    container->SetActive(false);
}

// The hub

void BeanUIShowcase::OnUpdate() {
  // While the container is hidden the bean is not updated, so its timers stand still and taps on
  // it go unnoticed.
  if (beanWorldHubContrainer->ActiveInHierarchy())
    hubBean.Update(Service::Get<WorldService>()->ShownAreaAsset(), beanSpeed);
}

// The bean is destroyed as well as hidden; the event for the session's end spawns a new one.
void BeanUIShowcase::OnSessionStarted() {
  beanWorldHubContrainer->SetActive(false);
  DestroyBeanWorldObject();
}

void BeanUIShowcase::DestroyBeanWorldObject() {
  hubBean.Destroy();
}

Task<> BeanUIShowcase::SpawnHubBean() {
  // The old bean goes before the new one is loaded, so the hub is empty in between.
  DestroyBeanWorldObject();
  const auto item = Service::Get<CollectablesService>()->GetBeanCatalogItem();
  // With no catalogue item for the bean, the default name still gives a model to load.
  const std::string name = item ? item->DisplayName() : DefaultPlayerValues::DefaultBeanName;
  beanWorldHubContrainer->SetActive(true);
  const Object bean = co_await SpawnModel(name, beanHubWorldSpawnPoint, beanHubWorldAnimatorController);
  // HubBean finds taps by a raycast that must hit a collider on the bean's root object, which is
  // this one.
  bean->GetComponent<BoxCollider>()->SetEnabled(true);
  hubBean.Adopt(bean, bean->GetComponentInChildren<Animator>(Search::All),
                Service::Get<WorldService>()->ShownAreaAsset());
}

// The collection

Task<> BeanUIShowcase::SpawnCollectionBean(std::string name) {
  // This also hides the container, so it has to come before the container is shown.
  DestroyCollectionsBeans();
  collectiblesContrainer->SetActive(true);
  isSelectingNewBean = true;
  // Clears the flag however the coroutine ends. It holds a Ref and tests it, since the showcase
  // may be gone by the time the load is over.
  const ScopeExit done([self = Ref<BeanUIShowcase>(this)] {
    if (self)
      self->isSelectingNewBean = false;
  });
  collectiblesBean = co_await SpawnModel(name, {}, beanCollectionsAnimatorController);
  Transform& place = collectiblesBean->GetTransform();
  // The bean was loaded without a parent, so it is placed in world space: a spawn point at (2, 3,
  // 0) puts it at (2, 2.6, 1).
  place.SetPosition(collectiblesBeanSpawnPoint->GetTransform().Position() + Vec3(0, -0.4f, 1));
  place.SetLocalScale(Vec3(0.5f));
  // The collection may have been closed during the load; the bean that arrives late is then
  // released at once.
  if (!Nimbrel::UIPanels::UIPanel::PanelService().PanelIsActive(UIPanelIds::Collectibles))
    DestroyCollectionsBeans();
}

void BeanUIShowcase::ToggleCollectablesBean(bool show) {
  if (collectiblesBean)
    collectiblesBean->SetActive(show);
}

// The field is emptied before the release, so a second call finds no bean and merely hides the
// container again.
void BeanUIShowcase::DestroyCollectionsBeans() {
  if (collectiblesBean)
    Kivo4Addressables::ReleaseInstance(std::exchange(collectiblesBean, {}));
  collectiblesContrainer->SetActive(false);
}

// The reward

Task<> BeanUIShowcase::SpawnBeanToUnlock(std::string beanDisplayName) {
  // A reward bean stays loaded after its card is hidden, and is released here when the next one
  // comes.
  if (areaRewardBean) {
    Log::Info("Releasing caged bean {}", areaRewardBean->Name());
    Kivo4Addressables::ReleaseInstance(std::exchange(areaRewardBean, {}));
  }
  // The grant runs beside the load. The returned task ends once the bean is in the cage, which
  // says nothing of whether the grant is done.
  GiveRewardBean(beanDisplayName).Detach();
  areaRewardBean = co_await SpawnModel(beanDisplayName, areaRewardBeanSpawnPoint, beanUnlockAnimator);
  areaRewardBean->GetTransform().SetLocalPosition(Vec3(0));
  areaRewardBean->SetActive(true);
}

// SpawnBeanToUnlock must have finished first, because the caged bean is used here without a test.
Task<> BeanUIShowcase::UnlockBeanFromCage() {
  // The player's own bean steps off the land while the new one has the stage, so that it never stands behind the card.
  beanWorldHubContrainer->SetActive(false);
  cageAnimator->Owner().SetActive(true);
  areaRewardContainer->SetActive(true);
  areaRewardBean->GetComponentInChildren<Animator>()->SetInteger("OpenCage", 1);
  // Nothing is awaited above; this makes the body a coroutine, as its Task return type needs.
  co_return;
}

void BeanUIShowcase::HideBeanCageUnlock() {
  beanWorldHubContrainer->SetActive(true);
  cageAnimator->Owner().SetActive(false);
  // The bean is only switched off here, and it may be absent if none was ever spawned.
  if (areaRewardBean)
    areaRewardBean->SetActive(false);
  areaRewardContainer->SetActive(false);
}

// Goes through the catalogue for items of class "Bean" whose id equals the given string. Without a
// match nothing is granted and only the first log line appears.
Task<> BeanUIShowcase::GiveRewardBean(std::string beanDisplayName) {
  Log::Info("DisplayName bean = {}", beanDisplayName);
  const CatalogItemList catalogue = ServerService::CatalogItems();
  for (const auto& item : catalogue) {
    if (item->ItemClass() != "Bean" || item->ItemId() != beanDisplayName)
      continue;
    co_await ServerService::User()->GrantItemAsync(item, 1);
    GameLogger::Log("Granting Bean " + item->ItemId());
  }
}

} // namespace Kivo4
