#pragma once

#include "backend/interfaces/ICatalogItem.h"
#include "engine/scene/Component.h"
#include "framework/services/IService.h"

namespace Kivo4 {

class BeanPower;

/// The roster of beans and their powers.
class CollectablesService : public Engine::Component,
                            public Nimbrel::GameFramework::IServiceAsync,
                            public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Dressing Up..."; }
  std::string FinalLoadingMessage() const override { return "Hugging Fires..."; }

  /// In the catalogue's order.
  const CatalogItemList& AllBeans() const { return allBeans; }
  /// The equipped bean, or the first if none is equipped. Null when the catalogue does not know it.
  std::shared_ptr<ICatalogItem> GetBeanCatalogItem() const;
  /// Null for a bean without one.
  std::shared_ptr<BeanPower> GetEquipedBeanPower() const;
  /// A display name; empty when there are no beans.
  std::string GetRandomBeanID() const;

  Engine::Task<> LoadBeanPowerObjs();

private:
  Engine::Task<> Init();
  Engine::Task<> OnReFetch();

  CatalogItemList allBeans;
  std::vector<std::shared_ptr<BeanPower>> beanPowers;

  ENGINE_TYPE(CollectablesService);
};

} // namespace Kivo4
