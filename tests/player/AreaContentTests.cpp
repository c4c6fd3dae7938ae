/*
 * Checks that the area templates agree with the world settings, and that an area places the right
 * item. The first test walks through the environments and their areas in a started online game,
 * instantiates each area's content, places its items and releases it again. The second builds a
 * small area by hand and needs no settings.
 */
#include "core/settings/WorldSettings.h"
#include "engine/audio/Audio.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentDelivery.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "player/Area.h"
#include "player/AreaItem.h"
#include "support/OnlineGame.h"
#include "ui/localisation/LocManager.h"

#include <gtest/gtest.h>

using namespace Engine;
using Nimbrel::Localisation::LocManager;

namespace Kivo4 {
namespace {

// Goes through the same id lookup as the game's texts, and reports a missing row as false so that
// the caller's trace can name the id.
bool HasText(const std::string& id) {
  return LocManager::FindRow(LocManager::GetLocIdWithIdAsString(id)).has_value();
}

/// An item that the settings and the template name differently is paid for and never seen.
void ExpectAreaMatches(Testing::Driver& game, const AreaSettings& settings) {
  SCOPED_TRACE(settings.AreaId);
  EXPECT_TRUE(HasText(settings.AreaId));
  EXPECT_TRUE(Audio::FindItem("Music_" + settings.AreaId));
  EXPECT_TRUE(Audio::FindItem("Ambience_" + settings.AreaId));

  // A fatal failure here leaves just this helper, so the loop in the test goes on to the next
  // area.
  ASSERT_TRUE(Assets::Find(settings.AreaContentKey(), TypeOf<Template>()));
  const Ref<GameObject> root = game.Await(ContentDelivery::Instantiate(settings.AreaContentKey()));
  const Ref<Area> area = root->GetComponent<Area>();
  // Instantiating appends "(Clone)" to the template's name, so this compares the template's own
  // name with the area id.
  EXPECT_EQ(root->Name(), settings.AreaId + "(Clone)");
  EXPECT_TRUE(root->GetComponentInChildren<Camera>());
  EXPECT_TRUE(area->AreaIcon());
  EXPECT_TRUE(area->GetBeanSpawnLocation());
  EXPECT_EQ(area->GetBeanWaypoints().size(), 2u);

  ASSERT_EQ(area->AreaItems().size(), settings.AreaItems.size());
  for (std::size_t i = 0; i < settings.AreaItems.size(); ++i) {
    const std::string& id = settings.AreaItems[i]->Id;
    SCOPED_TRACE(id);
    EXPECT_TRUE(HasText(id));
    EXPECT_TRUE(game.Await(ContentDelivery::Load<Sprite>(id)));
    EXPECT_TRUE(Audio::FindItem("Generic_Hubworld_Place_" + id));

    const std::string path = settings.AreaId + "/" + id;
    // Items are compared by position: the template must list them in the same order as the
    // settings, not merely contain the same ids.
    EXPECT_EQ(area->AreaItems()[i]->Id(), id);
    // An item must stay out of sight until it is placed. Otherwise the scale check below would
    // pass without PlaceItem doing anything.
    EXPECT_FALSE(game.TryFind(path));
    game.Await(area->PlaceItem(id, true));
    game.RunFrames(2);
    EXPECT_GT(game.Find(path)->GetTransform().LocalScale().y, 0.5f);
  }
  game.SaveScreenshot(settings.AreaId);
  ContentDelivery::ReleaseInstance(root);
}

TEST(AreaContent, EveryAreaMatchesTheWorldSettings) {
  Testing::OnlineGame game;
  game.Start();
  game.Spawn(R"({"template": "AudioControllers"})");

  // With no environments the loop would check nothing and the test would pass.
  ASSERT_FALSE(WorldSettings::Settings()->Environments.empty());
  for (const auto& environment : WorldSettings::Settings()->Environments) {
    EXPECT_TRUE(HasText(environment->EnvId)) << environment->EnvId;
    for (const auto& area : environment->Areas)
      ExpectAreaMatches(game, *area);
  }
}

TEST(AreaContent, TheItemOfExactlyThatNameGrowsInWithASparkle) {
  Testing::Driver game;
  // "BigBench" comes first and contains "Bench", so a search by part of the name would place the
  // wrong item.
  const Ref<GameObject> root =
      game.Spawn(R"({"name": "Park", "Area": {"areaItems": ["BigBench", "Bench"]}, "children": [
    {"template": "AreaItemBase", "name": "BigBench"}, {"template": "AreaItemBase", "name": "Bench", "scale": 2}]})");

  game.Await(root->GetComponent<Area>()->PlaceItem("Bench", false));

  EXPECT_FALSE(game.TryFind("BigBench"));
  EXPECT_TRUE(game.TryFind("Bench/Sparkle"));
  // The item grows to the scale set in its template, 2 here, and not to 1.
  EXPECT_NEAR(game.Find("Bench")->GetTransform().LocalScale().y, 2, 0.01);
}

} // namespace
} // namespace Kivo4
