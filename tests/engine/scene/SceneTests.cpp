/*
 * Takes JSON through the asset loader into live GameObjects and checks what comes of it:
 * references, overrides, wired events, lifecycle hooks, coroutines and scene changes. Three small
 * registered components do the observing, either by changing a brightness or by adding a line to
 * one shared list, so the order of the lines shows the order of the calls. The fixture's driver
 * steps frames and time by hand, and little that is deferred can be seen before it does. The list
 * outlives a single test, so the fixture empties it before the test's own objects exist.
 */
#include "engine/content/Assets.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiredEvent.h"
#include "engine/tasks/Scheduler.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::vector<std::string> heard;

class SampleLamp : public Component {
public:
  // Adds a whole 1 where the float overload adds what it is given, so the final brightness tells
  // which overload ran.
  void Brighten() { brightness += 1; }
  void Brighten(float amount) { brightness += amount; }

  float brightness = 0;

  ENGINE_TYPE(SampleLamp);
};

// Both overloads go under one name. An event of float wired to plain "Brighten" must pick the one
// that takes a float, which the 110.5 of the clone below depends on.
ENGINE_REGISTER(SampleLamp, type) {
  type.Base<Component>()
      .Field("brightness", &SampleLamp::brightness)
      .Method("Brighten", Overload<>(&SampleLamp::Brighten))
      .Method("Brighten", Overload<float>(&SampleLamp::Brighten));
}

class SampleSwitch : public Component {
public:
  // Goes on after its component is destroyed: it can still read the size of its own vector, but
  // reaching the destroyed lamp throws, and that ends the task as a failure.
  Task<> LightLater() {
    co_await Delay(1);
    heard.push_back("woke with " + std::to_string(spares.size()) + " spares");
    lamp->Brighten();
  }

  // Has no end of its own, so only stopping it frees it. It brightens once before its first wait
  // and once more for each frame after that.
  Routine Flicker() {
    for (;;) {
      lamp->Brighten();
      co_await NextFrame();
    }
  }

  Ref<SampleLamp> lamp;
  std::vector<Ref<GameObject>> spares;
  WiredEvent<float> onTurned;

  ENGINE_TYPE(SampleSwitch);
};

ENGINE_REGISTER(SampleSwitch, type) {
  type.Base<Component>()
      .Field("lamp", &SampleSwitch::lamp)
      .Field("spares", &SampleSwitch::spares)
      .Field("onTurned", &SampleSwitch::onTurned);
}

class SampleDiary : public Component {
  // The line is added before the throw, so a hook that fails still shows in the order.
  void Note(const char* hook) {
    heard.push_back(Name() + " " + hook);
    if (throwsIn == hook)
      throw InvalidOperationException("broken hook");
  }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  std::string throwsIn;

  ENGINE_TYPE(SampleDiary);
};

ENGINE_REGISTER(SampleDiary, type) {
  type.Base<Component>().Field("throwsIn", &SampleDiary::throwsIn);
}

class SceneTest : public testing::Test {
protected:
  SceneTest() {
    heard.clear();
    // The root holds the switch and names its child "Lamp" in three places, all of which must
    // resolve to the object made in the same instantiation. The single wiring stands without an
    // array here; the tests below use the array form as well.
    Assets::Supply("SampleRoom.json", R"({
      "SampleSwitch": { "lamp": "Lamp", "spares": ["Lamp"], "onTurned": { "target": "Lamp", "method": "Brighten" } },
      "children": [{ "name": "Lamp", "position": [0, 2, 0], "SampleLamp": { "brightness": 1 } }]
    })");
  }

  // Each call supplies its text under the same file name, so a template that asks for "Sample"
  // asks for itself, and every error message begins with "Sample.json".
  static Ref<GameObject> Make(std::string json) {
    Assets::Supply("Sample.json", std::move(json));
    return Instantiate(Assets::Load<Template>("Sample")->Root());
  }

  // Members are constructed before the body of the constructor runs, so the driver is already up
  // when the room is supplied.
  Testing::Driver driver;
};

TEST_F(SceneTest, PlacedTemplatesTakeOverridesAndClonesReferInsideThemselves) {
  // The override reaches the lamp by its name and turns its brightness of 1 into 10. A wired
  // "argument" takes the place of the value the event is raised with, and a target such as
  // "Hall/Lamp" is a path through the children.
  Assets::Supply("SampleHouse.json", R"({"objects": [
    { "template": "SampleRoom", "name": "Hall", "position": [5, 0, 0], "rotation": [0, 0, 90],
      "overrides": { "Lamp": { "SampleLamp": { "brightness": 10 } } } },
    { "name": "Master", "SampleSwitch": { "onTurned": [
      { "target": "Hall/Lamp", "method": "SampleLamp.Brighten", "argument": 100 },
      { "target": "Hall", "method": "SetActive", "argument": false }] } }
  ]})");
  Scenes::LoadNow("SampleHouse");
  const auto hall = Scenes::FindObject("Hall")->GetComponent<SampleSwitch>();
  // The lamp sits at (0, 2, 0) inside the hall. A turn of 90 degrees about z makes that (-2, 0,
  // 0), and the hall's own (5, 0, 0) brings it to (3, 0, 0).
  EXPECT_LT(glm::distance(hall->lamp->GetTransform().Position(), Vec3(3, 0, 0)), 1e-5f);

  Scenes::FindObject("Master")->GetComponent<SampleSwitch>()->onTurned(0.5f);
  // 10 from the override plus the wired 100; the 0.5 of the event is not used.
  EXPECT_EQ(hall->lamp->brightness, 110);
  EXPECT_FALSE(hall->Owner().ActiveSelf());

  // Cloning a component clones its whole object, children included, and gives back the matching
  // component. Its references must now point at the clone's own lamp.
  const Ref<SampleSwitch> copy = Instantiate(hall);
  copy->onTurned(0.5f);
  EXPECT_EQ(copy->Name(), "Hall(Clone)");
  EXPECT_EQ(copy->spares.at(0), copy->Owner().Child(0));
  // The clone starts from the present 110, not the template's 1, and its wiring has no argument,
  // so the event's 0.5 is added. The hall's lamp stays as it was.
  EXPECT_EQ(copy->lamp->brightness, 110.5f);
  EXPECT_EQ(hall->lamp->brightness, 110);
}

TEST_F(SceneTest, MalformedContentNamesTheFileAndThePath) {
  // Each message gives the path from the root, with array positions counted from 0. A name that
  // fits two objects is refused rather than settled by taking the first. Text that does not parse
  // has no path, only a line.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"children": [{}, {"Lantern": {}}]})", "$.children[1].Lantern: there is no such component"},
      {R"({"SampleLamp": {"glow": 1}})", "$.SampleLamp.glow: SampleLamp has no such field"},
      {R"({"SampleLamp": {"brightness": "a"}})", "$.SampleLamp.brightness: expected a number"},
      {R"({"SampleSwitch": {"lamp": "Nowhere"}})", "$.SampleSwitch.lamp: there is no object"},
      {R"({"SampleSwitch": {"lamp": "A"}, "children": [{"name": "A"}, {"name": "A"}]})",
       "$.SampleSwitch.lamp: \"A\" may"},
      {R"({"SampleSwitch": {"onTurned": [{"method": "Smash"}]}})", "$.SampleSwitch.onTurned[0].method: no component"},
      {R"({"template": "SampleRoom", "overrides": {"Door": {}}})", "$.overrides.Door: SampleRoom holds no such"},
      {R"({"template": "Sample"})", "$.template: Sample.json needs itself"},
      {R"({"name": )", "parse error at line 1"},
  };
  for (const auto& [json, message] : cases)
    EXPECT_THAT([&] { Make(json); }, ThrowsMessage<JsonException>(HasSubstr(std::string("Sample.json: ") + message)));
}

TEST_F(SceneTest, HooksComeInOrderAndOneThatThrowsStopsNothing) {
  // Under an inactive parent no hook runs at all, not even create, although a frame goes by.
  const auto top = Make(R"({"active": false, "children": [
    {"name": "A", "SampleDiary": {"throwsIn": "create"}}, {"name": "B", "SampleDiary": {}}]})");
  driver.RunFrames();
  EXPECT_THAT(heard, ElementsAre());

  top->SetActive(true);
  // All creates come before the first enable, and A still gets its enable, and later its start,
  // after its create threw.
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("A create", "B create", "A enable", "B enable"));
  EXPECT_EQ(driver.TakeErrors("broken hook"), 1);

  const Ref<GameObject> a = top->Child(0);
  // Destroy only marks the object: it stays valid, starts and updates once more, and is disabled
  // and destroyed at the end of that frame. The second frame updates B alone.
  a->Destroy();
  EXPECT_TRUE(a);
  driver.RunFrames(2);
  EXPECT_THAT(heard, ElementsAre("A start", "B start", "A update", "B update", "A disable", "A destroy", "B update"));
  EXPECT_FALSE(a);
  EXPECT_THAT([&] { a->Name(); }, ThrowsMessage<NullReferenceException>(HasSubstr("GameObject")));
}

TEST_F(SceneTest, ATaskOutlivesItsComponentAndARoutineDoesNot) {
  const auto room = Make(R"({"template": "SampleRoom"})")->GetComponent<SampleSwitch>();
  const std::size_t before = Scheduler::LiveCoroutines();
  room->LightLater().Detach();
  room->StartRoutine(room->Flicker());
  driver.RunFrames(2);
  // The room's lamp begins at 1; the routine adds 1 when started and 1 in each of the two frames.
  EXPECT_EQ(room->lamp->brightness, 4);

  // Deactivating stops the routine for good; activating again does not take it up where it was.
  room->Owner().SetActive(false);
  room->Owner().SetActive(true);
  driver.RunFrames(2);
  EXPECT_EQ(room->lamp->brightness, 4);

  room->Owner().Destroy();
  driver.RunFor(2);
  EXPECT_THAT(heard, ElementsAre("woke with 1 spares"));
  // The task woke a second later and failed at the dead lamp. Being detached, it has nobody to
  // report to, so the failure is logged.
  EXPECT_EQ(driver.TakeErrors("The SampleLamp has been destroyed"), 1);
  EXPECT_EQ(Scheduler::LiveCoroutines(), before);
}

TEST_F(SceneTest, SceneOperationsRunInRequestOrderAndSpareWhatPersists) {
  // A disabled component still gets create and destroy, but none of the hooks between them, which
  // keeps the list short.
  Assets::Supply("SampleA.json", R"({"objects": [{"name": "A", "SampleDiary": {"enabled": false}}]})");
  Assets::Supply("SampleB.json", R"({"objects": [{"name": "B", "SampleDiary": {"enabled": false}}]})");
  const auto lasting = GameObject::Create("Lasting");
  const auto passing = GameObject::Create("Passing");
  lasting->MakePersistent();

  const Ref<Scene> first = driver.Await(Scenes::Load("SampleA", SceneMode::Additive));
  EXPECT_NE(Scenes::Active(), first);
  // Neither the unload nor the failing load is awaited. They are queued ahead of SampleB, so
  // awaiting that one means both are over, and a failure in the queue does not hold up what
  // follows.
  Scenes::Unload(first).Detach();
  const auto missing = Scenes::Load("Nowhere");
  driver.Await(Scenes::Load("SampleB"));

  EXPECT_THAT(heard, ElementsAre("A create", "A destroy", "B create"));
  EXPECT_TRUE(missing.GetError().As<KeyNotFoundException>());
  EXPECT_EQ(Scenes::Active()->Name(), "SampleB");
  // The additive load left both objects alone; the plain load of SampleB clears away all but the
  // persistent one.
  EXPECT_TRUE(lasting);
  EXPECT_FALSE(passing);
}

TEST_F(SceneTest, ReparentingCanKeepTheWorldPlacement) {
  const auto shelf = Make(R"({"position": [1, 2, 3], "rotation": [20, 50, 80], "scale": 2})");
  const auto jar = Make(R"({"position": [4, 0, 0], "rotation": [10, 30, 350]})");
  // Under a parent of scale 2 the jar needs a local scale of 0.5 to keep its world scale of 1,
  // with position and rotation worked out anew in the same way.
  jar->SetParent(shelf, Keep::WorldPlacement);

  EXPECT_LT(glm::distance(jar->GetTransform().Position(), Vec3(4, 0, 0)), 1e-4f);
  EXPECT_LT(glm::distance(jar->GetTransform().EulerAngles(), Vec3(10, 30, 350)), 1e-2f);
  EXPECT_EQ(jar->GetTransform().WorldScale(), Vec3(1));
  // The jar is now below the shelf, so this would close a circle.
  EXPECT_THROW(shelf->SetParent(jar), InvalidOperationException);
}

TEST_F(SceneTest, DelegatesCompareByReceiverAndMethodAndSkipTheDead) {
  const auto kept = Make(R"({"SampleLamp": {}})")->GetComponent<SampleLamp>();
  const auto lost = Make(R"({"SampleLamp": {}})")->GetComponent<SampleLamp>();
  Event<float> event;
  event.Add({lost, [](float) { FAIL() << "called after its receiver was destroyed"; }});
  event.Add({kept, Overload<float>(&SampleLamp::Brighten)});
  // An equal delegate is already there, so this adds nothing. Had it been added, event(2) would
  // have brought the brightness to 4.
  event.AddOnce({kept, Overload<float>(&SampleLamp::Brighten)});
  lost->Owner().DestroyNow();
  event(2);
  // A delegate built afresh removes the earlier one, since equality goes by receiver and method.
  // The event(5) then reaches nobody.
  event.Remove({kept, Overload<float>(&SampleLamp::Brighten)});
  event(5);
  EXPECT_EQ(kept->brightness, 2);
}

} // namespace
