/*
 * Pins how two kinds of singleton are found and replaced: a scene component, where the first live
 * one wins, and an object copied from a stored asset or created with defaults.
 */
#include "engine/content/Assets.h"
#include "engine/reflect/Register.h"
#include "foundation/singletons/MonoSingleton.h"
#include "foundation/singletons/ScriptableSingleton.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Nimbrel::Singleton;

namespace SingletonTests {

struct Mayor : MonoSingleton<Mayor> {
  ENGINE_TYPE(Mayor);
};
ENGINE_REGISTER(Mayor, type) {
  type.Base<MonoSingleton>();
}

struct Bylaws : ScriptableSingleton<Bylaws> {
  int count = 1;
  ENGINE_TYPE(Bylaws);
};
ENGINE_REGISTER(Bylaws, type) {
  type.Base<ScriptableSingleton>()
      .Declare(ScriptableSingletonAttribute{"Town/Bylaws", true, true})
      .Field("count", &Bylaws::count);
}

TEST(MonoSingleton, TheFirstStaysAndIsFoundAgainAfterShutdown) {
  Testing::Driver driver;
  EXPECT_FALSE(Mayor::Instance());
  EXPECT_EQ(driver.TakeErrors("Found no instance of Mayor in scene"), 1);

  const auto first = driver.Spawn(R"({"name": "First", "Mayor": {}})")->GetComponent<Mayor>();
  // Being the later one, this object is destroyed within the frames run next, and the reference to
  // it then reads as null.
  const auto second = driver.Spawn(R"({"name": "Second", "Mayor": {"preventDestroyOnLoad": false}})");
  driver.RunFrames();
  EXPECT_FALSE(second);
  EXPECT_EQ(driver.TakeErrors("Duplicate instance of the singleton class [SingletonTests.Mayor]"), 1);

  Assets::Supply("Elsewhere.json", R"({"objects": []})");
  Scenes::LoadNow("Elsewhere");
  // First has outlived the change of scene and is still initialised, so there is nothing left to
  // do.
  EXPECT_FALSE(first->Initialise());
  // Shutdown withdraws the registration but leaves the component alive, so Instance() finds the
  // same one and initialises it again.
  first->Shutdown();
  EXPECT_FALSE(Mayor::HasInstance());
  EXPECT_EQ(Mayor::Instance(), first);
  EXPECT_TRUE(first->Initialised());
  first->Owner().DestroyNow();
  EXPECT_FALSE(Mayor::HasInstance());
}

TEST(ScriptableSingleton, IsACopyOfTheStoredAssetOrADefault) {
  Testing::Driver driver;
  EXPECT_EQ(Bylaws::Instance()->count, 1);
  EXPECT_EQ(driver.CountLogged("Creating a default..."), 1);

  driver.Restart();
  Assets::Supply("settings/Town/Bylaws.json", R"({"type": "Bylaws", "count": 5})");
  // Raises the live copy from 5 to 6; the loaded asset must stay at 5.
  ++Bylaws::Instance()->count;
  EXPECT_EQ(Bylaws::Instance()->count, 6);
  EXPECT_EQ(Assets::Load<Bylaws>("Town/Bylaws")->count, 5);
}

} // namespace SingletonTests
