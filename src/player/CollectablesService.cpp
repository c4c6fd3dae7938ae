/*
 * Holds the beans picked out of the server catalogue together with the loaded power assets, and
 * answers which bean and power the player has equipped. Init fills both lists at start-up and
 * again whenever the server data is fetched anew. The lookups read the equipped id from the user's
 * core data on each call, so a change of bean needs no reload here.
 */
#include "player/CollectablesService.h"

#include "backend/ServerService.h"
#include "core/GameLogger.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/ContentDelivery.h"
#include "framework/services/DeclareService.h"
#include "minigames/records/BeanPower.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;

namespace Kivo4 {

ENGINE_REGISTER(CollectablesService, type) {
  type.Base<Component>();
  DeclareService(type).DependsOn<ServerService>();
}

Task<> CollectablesService::InitEssentials() {
  co_await Init();
  ServerService::AddOnReFetch({this, &CollectablesService::OnReFetch});
}

Task<> CollectablesService::OnReFetch() {
  Log::Info("CollectablesService@ Invoking OnReFetch delegate");
  return Init();
}

Task<> CollectablesService::Init() {
  co_await LoadBeanPowerObjs();
  allBeans = ServerService::CatalogItems();
  std::erase_if(allBeans, [](const auto& item) { return item->ItemClass() != CatalogueItemKeys::Bean; });
}

Task<> CollectablesService::LoadBeanPowerObjs() {
  const auto loaded = co_await ContentDelivery::LoadAll<BeanPower>("BeanPower");
  Log::Info("result: {} bean powers", loaded.size());
  beanPowers.insert(beanPowers.end(), loaded.begin(), loaded.end());
}

// With no id equipped, the first pass of the loop already matches, so the first bean is returned.
// An id that matches no bean gives null and not that default.
std::shared_ptr<ICatalogItem> CollectablesService::GetBeanCatalogItem() const {
  const std::string equipped = ServerService::User()->CoreData()->EquippedBean;
  if (equipped.empty())
    GameLogger::Log("Bean ID  is null or empty. Therefore returning default");
  for (const auto& bean : allBeans)
    if (equipped.empty() || bean->ItemId() == equipped)
      return bean;
  return nullptr;
}

std::shared_ptr<BeanPower> CollectablesService::GetEquipedBeanPower() const {
  const auto bean = GetBeanCatalogItem();
  if (!bean)
    return nullptr;
  // The link between bean and power is by text: the catalogue item's custom data names the power
  // asset.
  const auto named = bean->CustomData().find("bean_power");
  if (named == bean->CustomData().end())
    return nullptr;
  for (const auto& power : beanPowers)
    if (*named == power->Name())
      return power;
  return nullptr;
}

std::string CollectablesService::GetRandomBeanID() const {
  return allBeans.empty() ? "" : Random::Pick(allBeans)->DisplayName();
}

} // namespace Kivo4
