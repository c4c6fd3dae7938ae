/*
 * Checks which bean and which power the collectables service derives from the equipped id in the
 * user's record, first with the normal catalogue and then with one that has no beans. The service
 * must be started through the game before it is asked for.
 */
#include "framework/services/Service.h"
#include "minigames/records/BeanPower.h"
#include "player/CollectablesService.h"
#include "support/OnlineGame.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Kivo4;
using Nimbrel::GameFramework::Service;

namespace {

CollectablesService& Collectables() {
  return *Service::Get<CollectablesService>();
}

// Changes the record in memory without calling the host, so the next lookup sees the new id at
// once.
void Equip(std::string bean) {
  ServerService::User()->CoreData()->EquippedBean = std::move(bean);
}

TEST(Collectables, TheEquippedBeanBringsItsPowerAndAnUnknownOneNone) {
  Testing::OnlineGame game;
  game.Start({&TypeOf<CollectablesService>()});
  ASSERT_FALSE(Collectables().AllBeans().empty());
  EXPECT_TRUE(
      std::ranges::all_of(Collectables().AllBeans(), [](const auto& bean) { return bean->ItemClass() == "Bean"; }));

  // An empty id stands for the first bean, whereas the unknown id further down gives null and does
  // not fall back to it.
  Equip("");
  EXPECT_EQ(Collectables().GetBeanCatalogItem(), Collectables().AllBeans().front());
  // This bean is in the catalogue but has no power, so a null power does not imply a missing bean.
  Equip("Tibbly");
  EXPECT_EQ(Collectables().GetBeanCatalogItem()->ItemId(), "Tibbly");
  EXPECT_EQ(Collectables().GetEquipedBeanPower(), nullptr);
  Equip("Swazzle");
  ASSERT_NE(Collectables().GetEquipedBeanPower(), nullptr);

  Equip("Nobody");
  EXPECT_EQ(Collectables().GetBeanCatalogItem(), nullptr);
  EXPECT_EQ(Collectables().GetEquipedBeanPower(), nullptr);
}

TEST(Collectables, ACatalogueWithoutBeansGivesNoBeanAndNoName) {
  Testing::OnlineGame game;
  // The answer must be edited before the start, when the catalogue is fetched. Items without a
  // class count as not being beans and are kept.
  game.EditAnswers("GetCatalogItems", [](Json& data) {
    Json others = Json::array();
    for (const Json& item : data["Catalog"])
      if (item.value("ItemClass", "") != "Bean")
        others.push_back(item);
    data["Catalog"] = others;
  });
  game.Start({&TypeOf<CollectablesService>()});
  ASSERT_TRUE(Collectables().AllBeans().empty());
  for (const char* equipped : {"", "Tibbly"}) {
    Equip(equipped);
    EXPECT_EQ(Collectables().GetBeanCatalogItem(), nullptr) << equipped;
    EXPECT_EQ(Collectables().GetEquipedBeanPower(), nullptr) << equipped;
  }
  EXPECT_EQ(Collectables().GetRandomBeanID(), "");
}

} // namespace
