/*
 * Checks clips played by timelines and animators, and idle motion, on objects spawned from JSON.
 * Tests set a trigger or a parameter, let the driver run simulated time, then compare transforms,
 * state names or heard sounds with values worked out by hand. A frame lasts a sixtieth of a
 * second, so 60 frames are one second of a clip at speed 1. The last test turns from made-up clips
 * to the real content and looks for names that lead nowhere.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/Timeline.h"
#include "engine/audio/Audio.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

struct AnimationTest : testing::Test {
  Transform& At(std::string_view path) const { return driver.Find(path)->GetTransform(); }

  // Takes the controller as JSON and puts it on an object named "Toy" at x = 5, the rest position
  // from which later expectations count. The doubled braces are literal ones to the formatter. The
  // new animator replaces the one that StateAfter reads.
  Ref<Animator> SpawnAnimator(std::string_view controller) {
    const std::string json =
        fmt::format(R"({{"name": "Toy", "position": [5, 0, 0], "Animator": {{"controller": {}}}}})", controller);
    return animator = driver.Spawn(json)->GetComponent<Animator>();
  }

  std::string StateAfter(double seconds) {
    driver.RunFor(seconds);
    return animator->CurrentState().name;
  }

  Testing::Driver driver;
  Ref<Animator> animator;
};

// One second into the two-second clip, the turn has reached its key of 90, half of the added [2,
// 0, 0] puts the pot at (2, 1, 0), and the factor 3 makes a scale of 2 into 6. The colour is
// halfway to blue, and the steam waits for 1.5.
TEST_F(AnimationTest, ATimelineMovesEveryKindOfTrackAndReportsItsEndOnce) {
  const auto timeline = driver
                            .Spawn(R"({"Timeline": {"clip": {"ease": "Linear", "tracks": {
      "Pot.rotation.z": {"1": 90, "2 Step": "rest"},
      "+Pot.position": {"2": [2, 0, 0]},
      "*Pot.scale.y": [1, 3, 1],
      "Pot:SpriteRenderer.color": {"0": "#FF0000", "2": "#0000FF"},
      "Steam.active": {"1.5": true}}}},
    "children": [{"name": "Pot", "position": [1, 1, 0], "scale": 2, "SpriteRenderer": {}},
                 {"name": "Steam", "active": false}]})")
                            ->GetComponent<Timeline>();
  int ends = 0;
  timeline->onStopped += [&ends] { ++ends; };
  EXPECT_EQ(timeline->Duration(), 2);

  // The second round proves that playing again starts from the rest values: the steam, shown by
  // the first round, must be hidden again at one second.
  for (int play = 1; play <= 2; ++play) {
    timeline->Play();
    driver.RunFrames(60);
    EXPECT_NEAR(At("Pot").LocalEulerAngles().z, 90, 0.1f);
    EXPECT_LT(glm::distance(At("Pot").Position(), {2, 1, 0}), 0.01f);
    EXPECT_LT(glm::distance(At("Pot").LocalScale(), {2, 6, 2}), 0.01f);
    EXPECT_NEAR(driver.Get<SpriteRenderer>("Pot")->GetColor().b, 0.5f, 0.01f);
    EXPECT_FALSE(driver.TryFind("Steam"));

    // This runs to three seconds, well past the end, so a repeated report of the end would be
    // counted too.
    driver.RunFor(2);
    EXPECT_NEAR(At("Pot").LocalEulerAngles().z, 0, 1e-3f);
    EXPECT_TRUE(driver.TryFind("Steam"));
    EXPECT_EQ(ends, play);
  }
}

// At speed 75 a frame of a sixtieth of a second covers 1.25 seconds of the clip. That passes the
// events at 0 and 0.9 and, after the loop at 1, the one at 0 again, but stops short of the second
// "Pop".
TEST_F(AnimationTest, NoEventIsSkippedOrRepeatedHoweverLongTheFrame) {
  std::vector<std::string> heard;
  App().Get<Audio>().OnPlayed += [&heard](const std::string& name) { heard.push_back(name); };
  driver.Spawn(R"({"AudioSource": {"clip": "Ding"}, "Timeline": {"playOnEnable": true, "speed": 75, "clip": {
    "length": 1, "loop": true, "events": {"0.9": "Pop", "0": {"method": "AudioSource.Play"}}}}})");
  driver.RunFrames();
  EXPECT_THAT(heard, ElementsAre("Ding", "Pop", "Ding"));
}

// The hop adds a constant 2 to the height, so any value in between after three frames comes from
// blending with the idle state.
TEST_F(AnimationTest, ATriggerPlaysItsStateWhichHandsBackAndLeavesNoTrace) {
  SpawnAnimator(R"({"states": {"Idle": {}, "Hop": {"next": "Idle", "tracks": {"+position.y": [2, 2]}}}})");
  driver.RunFrames();
  animator->SetTrigger("Hop");
  driver.RunFrames(3);
  EXPECT_THAT(At("Toy").Position().y, testing::AllOf(testing::Gt(0.1f), testing::Lt(1.9f))) << "blends in";

  // The object is moved while the hop still plays. The new place must become the base for the
  // offset, giving (7, 2, 0) during the next hop and exactly (7, 0, 0) once it is over.
  At("Toy").SetPosition({7, 0, 0});
  animator->SetTrigger("Hop");
  EXPECT_EQ(StateAfter(0.5), "Hop");
  EXPECT_EQ(At("Toy").Position(), Vec3(7, 2, 0));
  EXPECT_EQ(StateAfter(0.7), "Idle");
  EXPECT_EQ(At("Toy").Position(), Vec3(7, 0, 0));
}

// "Reveal" stays 1 after "Rising" has handed over to "Shown", yet "Rising" must not start again,
// because its condition has not become true anew. The second round shows that it does start again
// after the value has been 0 in between.
TEST_F(AnimationTest, AConditionLeadsToItsStateOnceEachTimeItComesTrue) {
  SpawnAnimator(R"({"states": {"Hidden": {"when": {"Reveal": 0}}, "Shown": {"when": {"Reveal": 2}, "length": 1},
                               "Rising": {"when": {"Reveal": 1}, "length": 0.5, "next": "Shown"}}})");
  for (int round = 0; round < 2; ++round) {
    animator->SetInteger("Reveal", 1);
    EXPECT_EQ(StateAfter(0.1), "Rising");
    EXPECT_EQ(StateAfter(2), "Shown");
    // Of the 2.1 seconds since the change, "Rising" takes 0.5, which leaves about 1.6 for a state
    // of length 1. The normalized time therefore keeps counting past 1.
    EXPECT_GT(animator->CurrentState().normalizedTime, 1.5f);
    animator->SetInteger(Animator::StringToHash("Reveal"), 0);
    EXPECT_EQ(StateAfter(0.1), "Hidden");
  }
}

TEST_F(AnimationTest, DisablingResetsTheStateUnlessItIsKept) {
  SpawnAnimator(R"({"states": {"Alive": {}, "Dead": {"tracks": {"+position.x": 1}}}})");
  // The round without keeping comes first, as it ends in "Alive" at x = 5 and so leaves a clean
  // start for the other, which must hold "Dead" and its offset at x = 6.
  for (const bool keep : {false, true}) {
    animator->SetKeepStateWhenDisabled(keep);
    animator->SetTrigger("Dead");
    driver.RunFor(0.5);
    animator->Owner().SetActive(false);
    animator->Owner().SetActive(true);
    EXPECT_EQ(StateAfter(0.1), keep ? "Dead" : "Alive");
    EXPECT_EQ(At("Toy").Position().x, keep ? 6 : 5);
  }
}

// The states at the top level are layer 0, so the first entry of "layers" has index 1. With a
// weight of 0.25 the height goes a quarter of the way from 2 to 10, which is 4.
TEST_F(AnimationTest, ALayerShowsByItsWeight) {
  SpawnAnimator(R"({"states": {"Low": {"tracks": {"position.y": 2}}},
                    "layers": [{"weight": 0, "states": {"High": {"tracks": {"position.y": 10}}}}]})");
  driver.RunFrames();
  EXPECT_EQ(At("Toy").Position().y, 2);
  animator->SetLayerWeight(1, 0.25f);
  driver.RunFrames();
  EXPECT_EQ(At("Toy").Position().y, 4);
}

// The bob has a height of 1 and a period of two seconds. Thirty frames are a quarter of a wave, so
// the leaf stands at 3 + 1, then back at 3, then 1 below its base. Switching it off and on does
// not restart the wave.
TEST_F(AnimationTest, IdleMotionDoesNotDriftAndFollowsAnObjectMovedWhileItWasOff) {
  const auto leaf =
      driver.Spawn(R"({"name": "Leaf", "position": [0, 3, 0], "IdleMotion": {"bob": [1, 2], "phase": 0}})");
  driver.RunFrames(30);
  EXPECT_NEAR(At("Leaf").Position().y, 4, 0.01f);
  leaf->SetActive(false);
  leaf->SetActive(true);
  driver.RunFrames(30);
  EXPECT_NEAR(At("Leaf").Position().y, 3, 0.01f);

  leaf->SetActive(false);
  // Moved while inactive, the leaf must take 20 as its new base: three quarters into the wave that
  // gives 19, not 2.
  leaf->GetTransform().SetPosition({0, 20, 0});
  leaf->SetActive(true);
  driver.RunFrames(30);
  EXPECT_NEAR(At("Leaf").Position().y, 19, 0.01f);
}

TEST_F(AnimationTest, APulseLoadedHiddenSwellsItsRendererInStepWithItsScaleWhereverItIsMovedBeforeItIsShown) {
  // The waves' phase follows the object's place in its scene: it must be the same for its scale and for how much its
  // renderer is told it swells, however the object was moved between the load and its first showing.
  Assets::Supply("SampleGarden.json", R"({"objects": [{"name": "Bed", "children": [
    {"name": "Bud", "active": false, "IdleMotion": {"pulse": [0.2, 1]},
     "MeshRenderer": {"parts": [{"box": [1, 1, 1]}]}}, {"name": "Stone"}]}, {"name": "Pot"}]})");
  for (const auto& [how, move] : std::initializer_list<std::pair<const char*, std::function<void(GameObject&)>>>{
           {"re-parented", [](GameObject& bud) { bud.SetParent(Scenes::FindObject("Pot")); }},
           {"moved among its siblings", [](GameObject& bud) { bud.SetAsLastSibling(); }}}) {
    // A fresh load for each case puts the bud back in its first place, still hidden, so one move
    // can't affect the next.
    Scenes::LoadNow("SampleGarden");
    // The bud is inactive, so the search has to include hidden objects.
    const Ref<GameObject> bud = Scenes::FindObject("Bed/Bud", Search::All);
    move(*bud);
    bud->SetActive(true);
    const Ref<Renderer> renderer = bud->GetComponent<Renderer>();
    for (int frame = 0; frame < 20; ++frame) {
      driver.RunFrames(1);
      // The scale times the swelling still to come must stay at 1.2, the peak for a pulse of 0.2.
      // If the two followed different phases, the product would vary from frame to frame.
      EXPECT_NEAR(bud->GetTransform().LocalScale().x * renderer->Swelling(), 1.2f, 1e-3f)
          << "at frame " << frame << ", " << how;
    }
  }
}

// The offset is added to the anchored position: (0, -50) plus (5, 20) is (5, -30). The clip ends
// at 0.1 seconds, so after 0.2 the full offset must remain.
TEST_F(AnimationTest, OnACanvasPositionIsTheAnchoredOne) {
  const auto label = driver.SpawnOnCanvas(R"({"RectTransform": {"anchor": "top", "size": 10, "position": [0, -50]},
    "Timeline": {"playOnEnable": true, "clip": {"tracks": {"+position": {"0.1": [5, 20]}}}}})");
  driver.RunFor(0.2);
  EXPECT_EQ(label->GetComponent<RectTransform>()->AnchoredPosition(), Vec2(5, -30));
}

// An unknown object, property or method is only reported, tracks before events, and the sound
// track on the height still plays. The problem is logged once, not in each of the five frames.
TEST_F(AnimationTest, NamesThatLeadNowhereAreReportedAndTheRestPlays) {
  SpawnAnimator(R"({"states": {"Odd": {"tracks": {"Nobody.scale": 1, "height": 1, "position.y": 3},
                                       "events": {"0": ["Moo", {"method": "Fly"}]}}}})");
  EXPECT_THAT(animator->Problems(),
              ElementsAre(HasSubstr("Nobody"), HasSubstr("height"), HasSubstr("Moo"), HasSubstr("Fly")));
  driver.RunFrames(5);
  EXPECT_EQ(At("Toy").Position().y, 3);
  EXPECT_EQ(driver.CountLogged("Nobody"), 1);

  // Mistakes in the controller's own structure are refused outright: a next state that does not
  // exist, an unknown easing and a misspelt key.
  for (const char* state : {R"({"next": "Gone"})", R"({"tracks": {"scale": {"1 Wobbly": 2}}})", R"({"lenght": 1})"})
    EXPECT_THROW(SpawnAnimator(fmt::format(R"({{"states": {{"Bad": {}}}}})", state)), JsonException) << state;
}

// The clip loops every 0.3 seconds and calls at 0.1, so the first lamp is off by 0.2. The next
// call comes at 0.4, after the lamp was replaced and before the run ends at 0.6, and must look the
// name up again.
TEST_F(AnimationTest, AnEventWhoseTargetIsGoneFindsTheOneThatTookItsName) {
  const auto player = driver.Spawn(R"({"name": "Lantern", "Timeline": {"playOnEnable": true, "clip": {"length": 0.3,
    "loop": true, "events": {"0.1": {"target": "Lamp", "method": "SetActive", "argument": false}}}},
    "children": [{"name": "Lamp"}]})");
  const auto first = driver.Find("Lantern/Lamp");
  driver.RunFor(0.2);
  EXPECT_FALSE(first->ActiveSelf());
  first->DestroyNow();
  const auto lamp = driver.Spawn(R"({"name": "Lamp"})", player);
  driver.RunFor(0.4);
  EXPECT_FALSE(lamp->ActiveSelf()) << "the event still calls the lamp that is gone";
}

TEST_F(AnimationTest, AClipMovesThePartThatReplacedTheOneItFirstFound) {
  // As a bean's hat is, changed after the bean was enabled: before it first waves or after, the old hat destroyed at
  // once or at the end of the frame in which the new one comes and the wave starts.
  struct Case {
    // Names the case in the failure message.
    const char* name;
    bool wavedBefore, atOnce;
  };
  for (const auto& [name, wavedBefore, atOnce] : {Case{"bound ahead, destroyed at once", false, true},
                                                  {"bound ahead, destroyed at the frame's end", false, false},
                                                  {"played before, destroyed at the frame's end", true, false}}) {
    const auto bean = driver.Spawn(R"({"name": "Bean", "Animator": {"controller": {"states": {"Idle": {},
      "Wave": {"next": "Idle", "length": 1, "ease": "Linear", "tracks": {"Hat.rotation.z": [0, 30, 0]}}}}},
      "children": [{"name": "Hat"}]})");
    driver.RunFrames();
    if (wavedBefore) {
      bean->GetComponent<Animator>()->SetTrigger("Wave");
      // The wave lasts one second, so it is over and the animator is idle again before the hat
      // changes.
      driver.RunFor(1.5);
    }
    const auto old = bean->FindChild("Hat");
    // With the delayed destruction the old hat is still a child when the new one is spawned, so
    // two children are called "Hat" as the wave is triggered.
    atOnce ? old->DestroyNow() : old->Destroy();
    const auto hat = driver.Spawn(R"({"name": "Hat"})", bean);
    bean->GetComponent<Animator>()->SetTrigger("Wave");
    // Half a second in, the turn nears its peak of 30. The limit of 10 leaves room for the blend
    // from the idle state.
    driver.RunFor(0.5);
    EXPECT_GT(hat->GetTransform().LocalEulerAngles().z, 10) << name << ": the clip still moves the hat that is gone";
    bean->DestroyNow();
  }
}

// Goes through the JSON files of the catalogue, apart from those under "title/", and passes over
// those that do not load as a template. Hidden children are searched too, since their clips may
// only play later.
TEST_F(AnimationTest, EveryClipOfTheContentFindsWhatItNames) {
  for (const CatalogueEntry* entry : Assets::GetCatalogue().Entries()) {
    if (entry->Extension() != ".json" || entry->path.starts_with("title/"))
      continue;
    if (const auto file = std::dynamic_pointer_cast<Template>(Assets::LoadAny(*entry)))
      for (const auto& player : file->Root()->GetComponentsInChildren<AnimationPlayer>(Search::All))
        EXPECT_THAT(player->Problems(), testing::IsEmpty()) << entry->path << ": " << player->Owner().Path();
  }
}

} // namespace
