/*
 * Checks object pools and the mappings that switch groups of objects on and off. The pool tests
 * record each hook as a sign and a letter in one string, so that a whole sequence can be compared
 * at once. The scene tests spawn a component filled from JSON and look at which children are
 * active afterwards.
 */
#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"
#include "foundation/environment/PlatformFlags.h"
#include "foundation/objects/PoolConstructor.h"
#include "foundation/objects/ToggleMapping.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Nimbrel::Objects;
using namespace Nimbrel::Objects::GenericMappingUtility;

namespace ObjectsTests {

class Pool : public testing::Test {
protected:
  using Item = std::shared_ptr<char>;

  Delegate<void(Item)> Note(char sign) {
    return [this, sign](Item item) { hooks += {sign, *item}; };
  }
  std::string Hooks() { return std::exchange(hooks, ""); }

  Testing::Driver driver;
  std::string hooks;
  // New items are lettered a, b, c and so on, so a letter seen again means that an item was
  // reused. The limit is four items.
  ObjectPool<Item> pool{[next = 'a']() mutable { return std::make_shared<char>(next++); }, Note('+'), Note('-'),
                        Note('x'), 4};
};

TEST_F(Pool, ReusesTheItemReturnedLast) {
  pool.BatchSetAlive(3);
  const Item first = pool[0];
  EXPECT_TRUE(pool.ReturnItem(first));
  EXPECT_FALSE(pool.ReturnItem(first));
  Item item;
  // The first call gives back a, the item just returned; the second finds none idle and makes d.
  EXPECT_TRUE(pool.GetNextItem(item) && pool.GetNextItem(item));
  EXPECT_EQ(Hooks(), "+a+b+c-a+a+d");
  // Four items are alive and the limit is reached: the pool reads as false, a refused request
  // empties item, and a batch of five is refused. The two refused calls log one error each.
  EXPECT_FALSE(pool || pool.GetNextItem(item) || item || pool.BatchSetAlive(5));
  EXPECT_EQ(driver.TakeErrors("maximum"), 2);

  EXPECT_TRUE(pool.ReturnItems([](const Item& each) { return *each != 'b'; }));
  // The order fits a pool that fills each gap with its last alive item: c, b, a, d becomes d, b,
  // a, then a, b, then b.
  EXPECT_EQ(Hooks(), "-c-d-a");
  for (const Item& alive : pool)
    EXPECT_EQ(*alive, 'b');
  EXPECT_THROW(pool[1], IndexOutOfRangeException);
}

TEST_F(Pool, ResetsAndIsDisposedOnce) {
  pool.BatchSetAlive(3);
  pool.BatchSetAlive(2);
  pool.ResetPool();
  pool.BatchSetAlive(1);
  pool.Dispose();
  pool.Dispose();
  // Shrinking to two returns c, and the reset returns b and then a. Disposing returns the alive a
  // before it destroys the three items; the second call adds nothing.
  EXPECT_EQ(Hooks(), "+a+b+c-c-b-a+a-axaxbxc");
  EXPECT_THROW(pool.BatchSetAlive(1), ObjectDisposedException);
}

struct Cupboard : Component {
  void OnDisable() override { ++timesSwitchedOff; }

  GameObjectPoolConstructor cups;
  std::vector<BoolStateToggleMapping> doors;
  std::vector<ComplexToggleMapping<int>> lights;
  int timesSwitchedOff = 0;
  ENGINE_TYPE(Cupboard);
};
ENGINE_REGISTER(Cupboard, type) {
  type.Base<Component>()
      .Field("cups", &Cupboard::cups)
      .Field("doors", &Cupboard::doors)
      .Field("lights", &Cupboard::lights);
}

TEST(PoolConstructor, ADestroyedCopyFreesItsPlace) {
  Testing::Driver driver;
  const auto shelf = driver.Spawn(R"({"name": "Shelf",
    "Cupboard": {"cups": {"prefab": "Cup", "parent": ".", "poolSizeLimit": 1, "persistentLastSiblings": [null, "End"]}},
    "children": [{"name": "Cup", "active": false}, {"name": "End"}]})");
  auto pool = shelf->GetComponent<Cupboard>()->cups.CreatePool();
  Ref<GameObject> cup;
  ASSERT_TRUE(pool.GetNextItem(cup));
  EXPECT_TRUE(cup->ActiveSelf());
  EXPECT_EQ(shelf->Child(2)->Name(), "End");
  // The copy is destroyed behind the pool's back. With a limit of one, the next request can
  // succeed only if the pool notices that.
  cup->DestroyNow();
  EXPECT_TRUE(pool.GetNextItem(cup));
  EXPECT_EQ(pool.AliveObjects(), 1);
}

TEST(Mappings, TogglesSwitchOneGroupOn) {
  Testing::Driver driver;
  // Y belongs to both door groups, and the null entry has to be tolerated.
  const auto root = driver.Spawn(R"({"name": "Root", "Cupboard": {
      "doors": [{"key": true, "value": ["X", "Y"]}, {"key": false, "value": ["Y", "Z", null]}],
      "lights": [{"key": 1, "value": ["X", "Y:Cupboard", "Y:Transform"]}]},
    "children": [{"name": "X", "active": false}, {"name": "Y", "Cupboard": {}}, {"name": "Z"}]})");
  const auto cupboard = root->GetComponent<Cupboard>();
  const auto shared = root->Child(1)->GetComponent<Cupboard>();
  EXPECT_TRUE(SetActiveToggle(cupboard->doors, true, true));
  EXPECT_TRUE(root->Child(0)->ActiveSelf() && !root->Child(2)->ActiveSelf());
  // With the extra argument true, Y stays on throughout; without it, Y is switched off and on
  // again, which is counted once.
  EXPECT_EQ(shared->timesSwitchedOff, 0);
  SetActiveToggle(cupboard->doors, true);
  EXPECT_EQ(shared->timesSwitchedOff, 1);

  // No light has the key 2, so the whole group is switched off: the object X and the Cupboard on
  // Y. The Transform entry reads as null and leaves Y itself active.
  EXPECT_FALSE(SetActiveToggle(cupboard->lights, 2));
  EXPECT_TRUE(!root->Child(0)->ActiveSelf() && root->Child(1)->ActiveSelf() && !shared->Enabled());
  EXPECT_EQ(cupboard->lights[0].value[2].ToString(), "[Null]");
}

TEST(Mappings, LookUps) {
  Testing::Driver driver;
  const std::vector<GenericMapping<std::optional<int>, std::optional<std::string>>> list{
      {1, "first"}, {{}, "none"}, {1, "second"}, {2, {}}};
  EXPECT_EQ(Get(list, 1), "first");
  EXPECT_EQ(Get(list, 3, "fallback"), "fallback");
  // A dictionary keeps the last value of a repeated key, whereas Get returns the first. The entry
  // without a key is logged.
  EXPECT_EQ(ToDictionary(list).at(1), "second");
  EXPECT_EQ(driver.CountLogged("Invalid key value at index 1 in"), 1);
  EXPECT_TRUE(ForValue(list, 2, {}));
  // The last argument makes an empty value count as not found.
  EXPECT_FALSE(ForValue(list, 2, {}, true));
  EXPECT_EQ(list[3].ToString(), "2 -> ");
  EXPECT_EQ(GenericMapping(RuntimePlatform::IOS, 1.5f).ToString(), "IOS -> 1.5");
  EXPECT_EQ(GenericMapping(Nimbrel::Management::PlatformFlags(48), true).ToString(), "IOS | Android -> True");
}

} // namespace ObjectsTests
