/*
 * Spawns small objects from inline JSON, feeds them pointer events, time or direct calls, and
 * checks what they report and where they end up. Wired builds the JSON so that each listed event
 * of a component calls Note on a Notebook in the same object. TakeNotes empties that notebook, so
 * an expectation covers what has happened since the last look. The fixture's tests run inside a
 * round whose stage has been cleared, which gives them the pause, while the behaviour tests
 * further down make do with a bare driver.
 */
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Register.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "framework/services/Service.h"
#include "minigames/behaviours/AddForce.h"
#include "minigames/behaviours/RandomiseChild.h"
#include "minigames/behaviours/SoundTrigger.h"
#include "minigames/behaviours/SpecialCounter.h"
#include "minigames/components/drawing/Rasteriser.h"
#include "minigames/components/gestures/Shaker.h"
#include "minigames/components/logic/Timer.h"
#include "minigames/components/movement/PhysicsHandler.h"
#include "minigames/session/MinigameService.h"
#include "support/MinigameRound.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Kivo4;
using testing::ElementsAre;
using testing::IsEmpty;

namespace MinigameComponentTests {

/// Writes down what its object's events tell it.
class Notebook : public Component {
public:
  void Note(const std::string& what) { notes.push_back(what); }
  std::vector<std::string> notes;

private:
  ENGINE_TYPE(Notebook);
};

// Events in JSON name their target as text, so Note has to be registered under exactly the name
// that Wired writes.
ENGINE_REGISTER(Notebook, type) {
  type.Base<Component>().Method("Note", &Notebook::Note);
}

/// An object's JSON from its members, with a notebook in which each of `events` writes its own name.
std::string Wired(std::string_view component, std::string fields, std::initializer_list<std::string_view> events,
                  std::string_view others = "") {
  // The event's name serves both as key and as argument. The comma is left out while `fields` is
  // still empty, so two events and no other fields give two entries with one comma between them.
  for (const std::string_view event : events)
    fields += fmt::format(R"({0}"{1}": {{"method": "Note", "argument": "{1}"}})", fields.empty() ? "" : ",", event);
  // `others` is pasted in as it stands before the notebook, so it must be empty or end in a comma,
  // as Board does.
  return fmt::format(R"({{ {} "Notebook": {{}}, "{}": {{ {} }} }})", others, component, fields);
}

// Moves the list out and leaves an empty one behind. The object must have a Notebook, as those
// built by Wired do.
std::vector<std::string> TakeNotes(const Ref<GameObject>& object) {
  return std::exchange(object->GetComponent<Notebook>()->notes, {});
}

/// A round in play whose stage has been cleared.
class MinigameComponents : public testing::Test, public Testing::MinigameRound {
protected:
  MinigameComponents() : MinigameRound("MG_SeedTray", LowestLevel) {
    Find("Stage/Set")->SetActive(false);
    // Under Play the camera alone stays active, so the round's own objects there do not mix with
    // what a test spawns.
    for (const auto& child : Find("Stage/Play")->Children())
      child->SetActive(child->Name() == "Camera");
  }

  static void TogglePause() { Nimbrel::GameFramework::Service::Get<MinigameService>()->TogglePauseGame(); }

  // A collider four units wide and high for the pointer to hit, with the trailing comma that Wired
  // needs after `others`.
  static constexpr char Board[] = R"("BoxCollider": {"size": [4, 4, 0.1]},)";
  // Screen point at which an object spawned without a position is touched; gestures are mostly
  // given as offsets from it.
  const Vec2 middle{270, 480};
};

TEST_F(MinigameComponents, SwipesAreToldApartAndAPauseRepeatsNone) {
  const auto board = Spawn(Wired("SwipeDetector", "",
                                 {"onSwipeLeft", "onSwipeRight", "onSwipeUp", "onSwipeDown", "onSwipeUpLeft",
                                  "onSwipeUpRight", "onSwipeDownLeft", "onSwipeDownRight"},
                                 Board));
  // Offsets have y pointing up. The names agree with eight sectors of 45 degrees each: (30, 95)
  // lies at about 72 degrees, past the 67.5 where Up begins, while (80, 60) lies at about 37 and
  // is UpRight. The offset (2, 0) shows that a very short drag still counts.
  const std::pair<Vec2, std::string> swipes[] = {
      {{-90, 30}, "Left"},   {{2, 0}, "Right"},     {{30, 95}, "Up"},         {{0, -50}, "Down"},
      {{-60, 80}, "UpLeft"}, {{80, 60}, "UpRight"}, {{-50, -50}, "DownLeft"}, {{60, -80}, "DownRight"}};
  for (const auto& [way, name] : swipes) {
    Drag(middle, middle + way, 0.05);
    EXPECT_THAT(TakeNotes(board), ElementsAre("onSwipe" + name));
  }
  // Neither a tap without movement nor a drag that begins 380 below the middle and ends on it may
  // count as a swipe.
  TapAt(middle);
  Drag({270, 100}, middle, 0.05);
  EXPECT_THAT(TakeNotes(board), IsEmpty());

  // The notes are read only after the ten paused frames, so a single entry shows both that the
  // swipe was seen and that the pause did not report it again.
  PressAt(middle);
  MoveTo(middle + Vec2(80, 0));
  App().Get<Input>().Post(PointerEvent{PointerEvent::Kind::Up, middle + Vec2(80, 0)});
  RunFrames();
  TogglePause();
  RunFrames(10);
  EXPECT_THAT(TakeNotes(board), ElementsAre("onSwipeRight"));
}

TEST_F(MinigameComponents, APauseRepeatsNoTapAndPilesUpNoForce) {
  const auto button = Spawn(Wired("Interactable", R"("interactionType": "Tap")", {"onInteraction"}, Board));
  const auto picker = Spawn(Wired("ObjectCompare", R"("desiredObject": ".")", {"onWrongObjectSelected"}));
  // Without gravity the two forces are what sets the ball moving, one along x and one along y.
  // AddForce has equal minimum and maximum durations, which fixes its length at 9, so it is still
  // pushing when the pause comes.
  const auto ball = Spawn(R"({"position": [9, 0, 0], "SphereCollider": {}, "Rigidbody": {"useGravity": false},
    "AddForce": {"thrust": 5, "durationMin": 9, "durationMax": 9},
    "PhysicsHandler": {"thrust": 5, "applyForceOnUpdate": true, "vectorDirections": [[0, 1, 0]]}})");
  ball->GetComponent<AddForce>()->ApplyForceRight();
  ball->GetComponent<PhysicsHandler>()->ApplyForce();
  // No Up is posted in this test, so the press alone has to trigger both events, and the pointer
  // stays down throughout the pause.
  App().Get<Input>().Post(PointerEvent{PointerEvent::Kind::Down, middle});
  RunFrames();

  TogglePause();
  const Vec3 velocity = ball->GetComponent<Rigidbody>()->Velocity();
  RunFrames(20);
  // The product is positive only if both components differ from zero, so both forces did act.
  // Without this a ball at rest would pass the next check.
  EXPECT_GT(velocity.x * velocity.y, 0);
  EXPECT_EQ(ball->GetComponent<Rigidbody>()->Velocity(), velocity);
  EXPECT_THAT(TakeNotes(button), ElementsAre("onInteraction"));
  EXPECT_THAT(TakeNotes(picker), ElementsAre("onWrongObjectSelected"));
}

TEST_F(MinigameComponents, GesturesGivenUpDuringAPauseAreDropped) {
  // Rubber, SteeringWheel and Wire share one object, so a single press drives all three. The child
  // Far exists to give the wire its second end.
  const auto board = Spawn(Wired("Rubber", "", {"onTouchEnded"}, Board + std::string(R"("SteeringWheel": {},
    "LineRenderer": {}, "Wire": {"object1": ".", "object2": "Far"}, "children": [{"name": "Far"}],)")));
  const auto cord = board->GetComponent<LineRenderer>();
  PressAt(middle + Vec2(80, 0));
  // Seen from the middle, (80, 40) lies at atan(40 / 80), about 27 degrees above the starting
  // point, so a wheel that follows the pointer is well past the 10 asserted below.
  MoveTo(middle + Vec2(80, 40), 0.05);
  const float angle = board->GetTransform().EulerAngles().z;
  ASSERT_GT(angle, 10);
  ASSERT_NE(cord->GetPosition(1), cord->GetPosition(0));

  TogglePause();
  RunFrames();
  // The finger is lifted while the game is paused, and the end of the touch must still be
  // reported, once.
  Release();
  RunFrames(2);
  EXPECT_THAT(TakeNotes(board), ElementsAre("onTouchEnded"));
  PressAt(middle - Vec2(80, 0));
  // No frame is run between this Up and the end of the pause. The press on the opposite side must
  // leave no trace: a wheel that took it up on resuming would no longer have exactly the old
  // angle.
  App().Get<Input>().Post(PointerEvent{PointerEvent::Kind::Up, middle - Vec2(80, 0)});
  TogglePause();
  RunFrames(3);
  EXPECT_EQ(board->GetTransform().EulerAngles().z, angle);

  PressAt(middle);
  MoveTo(middle + Vec2(80, 40), 0.05);
  TogglePause();
  // This time nothing touches the screen between the release and the resumption, so the wire has
  // to let go by itself, which brings both ends of the line together.
  Release();
  RunFrames(2);
  TogglePause();
  RunFrames();
  EXPECT_EQ(cord->GetPosition(1), cord->GetPosition(0)) << "resumed without a tap";
}

TEST_F(MinigameComponents, AWheelReportsItsWindowOnceOrAtEachEntryOrInEachFrame) {
  // Of the angles 0, 90, 180, 90 and 0, held for three frames each, only 90 lies in the window
  // from 80 to 100. It is entered twice, which makes 1 report for the first entry, 2 for both
  // entries and 2 * 3 = 6 for the frames.
  const std::pair<std::string, std::size_t> modes[] = {
      {"AtFirstEntering", 1}, {"OncePerEntering", 2}, {"EachFrameWhileEntered", 6}};
  for (const auto& [mode, reports] : modes) {
    const auto wheel =
        Spawn(Wired("SteeringWheel",
                    R"("minAngleWindow": 80, "maxAngleWindow": 100, "steeringWheelWindowEventTrigger": ")" + mode + '"',
                    {"onAngleWindowReached"}));
    for (const float angle : {0.f, 90.f, 180.f, 90.f, 0.f}) {
      wheel->GetTransform().SetRotation(FromEuler({0, 0, angle}));
      RunFrames(3);
    }
    EXPECT_EQ(TakeNotes(wheel).size(), reports) << mode;
  }
}

TEST_F(MinigameComponents, APauseRepeatsNoTilt) {
  // The test feeds in no tilt, and a threshold of -2 is met all the same, so the event comes
  // during ordinary frames.
  const auto pea = Spawn(Wired("TiltHandler", R"("tiltingXThreshold": -2)", {"onTiltingX"},
                               R"("SphereCollider": {}, "Rigidbody": {"useGravity": false},)"));
  RunFrames(3);
  // Also empties the notebook, so that the check below sees the paused frames alone.
  EXPECT_FALSE(TakeNotes(pea).empty());
  TogglePause();
  RunFrames(10);
  EXPECT_THAT(TakeNotes(pea), IsEmpty());
}

TEST_F(MinigameComponents, OverlappingShakesLeaveTheObjectWhereItWas) {
  const auto sieve = Spawn(R"({"position": [1, 2, 3], "Shaker": {}})");
  // Each shake starts one frame after the last, while the object is still displaced. A shake that
  // took that displaced position for its origin would leave the object there.
  for (int i = 0; i < 10; ++i) {
    sieve->GetComponent<Shaker>()->Shake(20);
    RunFrames();
  }
  // Proves that the object did move, without which the final comparison would mean nothing.
  EXPECT_NE(sieve->GetTransform().Position(), Vec3(1, 2, 3));
  RunFor(1);
  EXPECT_EQ(sieve->GetTransform().Position(), Vec3(1, 2, 3));
}

TEST(MinigameShaker, AShakeEndsOnceTheLastJiggleHasDiedDown) {
  Testing::MinigameRound round("MG_FlourSieve", Testing::MinigameRound::LowestLevel);
  const auto sieve = round.Spawn(Wired("Shaker", R"("applyShakeToObjectTransform": true)",
                                       {"onShakingStarted", "onShakingEnded"}, R"("position": [1, 2, 3],)"));
  round.RunFrames();
  // Shakes through the round, not through a call on the component as in the test above, so the
  // component has to notice the shaking for itself.
  round.Shake(1);
  EXPECT_THAT(TakeNotes(sieve), ElementsAre("onShakingStarted"));
  EXPECT_NE(sieve->GetTransform().Position(), Vec3(1, 2, 3));
  round.RunFor(1);
  EXPECT_THAT(TakeNotes(sieve), ElementsAre("onShakingEnded"));
  EXPECT_EQ(sieve->GetTransform().Position(), Vec3(1, 2, 3));
}

TEST_F(MinigameComponents, AFastBeltLosesNoSegment) {
  // Rolling starts through the event on entering the play state. End has no position of its own
  // and so stands at z 0; a clone carried past it would show up at a larger z.
  Spawn(R"({"ConveyorBelt": {"segmentsToClone": ["Slat"], "resetter": "End", "poolSize": 4, "speed": 40,
      "onPlayStateEnterEvent": {"method": "AllowRolling", "argument": true}},
    "children": [{"name": "End"}, {"name": "Slat", "ConveyorBeltSegment": {}}]})");
  RunFor(1);
  for (int i = 0; i < 4; ++i)
    EXPECT_LT(Find(fmt::format("Slat(Clone) - {}", i))->GetTransform().Position().z, 0.1f);
}

TEST_F(MinigameComponents, ASpawnerUsesEachTemplateOnceACycleAndEndsWithItsObject) {
  // With a delay of 0.5 the copies come at 0.5, 1.0 and 1.5, and the fourth would be due at 2.0,
  // so 1.8 seconds hold exactly one cycle. The order is random, hence the unordered comparison.
  const auto spawner = Spawn(
      R"({"Spawner": {"objectsToSpawn": ["A", "B", "C"], "randomSpawnOrder": true, "spawnCount": 9, "spawnDelay": 0.5,
      "spawnedObjectsParent": "Copies", "onPlayStateEnterEvent": {"method": "Spawn"}},
    "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "Copies"}]})");
  RunFor(1.8);
  std::vector<std::string> names;
  for (const auto& copy : spawner->FindChild("Copies")->Children())
    names.push_back(copy->Name());
  EXPECT_THAT(names, testing::UnorderedElementsAre("A(Clone)", "B(Clone)", "C(Clone)"));
  // Six of the nine copies are still due here, and the extra second spans the times of the next
  // two, 2.0 and 2.5.
  spawner->Destroy();
  RunFor(1);
}

TEST_F(MinigameComponents, ATimerResumesAndATickingCounterStopsAtZero) {
  // Equal limits fix the random length at one second. The countdown runs 0.7, rests, and then gets
  // 0.5 more: enough for the 0.3 left over, but not for a fresh start from 1.
  const auto clock = Spawn(Wired("Timer", R"("minTimer": 1, "maxTimer": 1)", {"onCountdownEnd"}));
  // The counter runs beside the timer for 0.7 + 1 + 0.5 = 2.2 seconds, which is four ticks; the
  // third and the fourth find it at -1 and report.
  const auto counter = Spawn(Wired("Counter", R"("currentCount": 1.5, "condition": "EqualsTo", "threshold": -1,
    "changeCurrentCountOverTime": true, "tickTimeLenght": 0.5, "countChangePerTick": -1)",
                                   {"onCountConditionMet"}));
  const auto timer = clock->GetComponent<Timer>();
  timer->StartCountdownTimer();
  RunFor(0.7);
  timer->PauseCountdownTimer();
  RunFor(1);
  EXPECT_THAT(TakeNotes(clock), IsEmpty());
  timer->StartCountdownTimer();
  RunFor(0.5);
  EXPECT_THAT(TakeNotes(clock), ElementsAre("onCountdownEnd"));
  EXPECT_EQ(TakeNotes(counter).size(), 2u) << "0.5, -0.5, and then -1 at every tick";
}

TEST(MinigameBehaviours, ALoopingSoundGoesOnToTheNextClipUntilItIsStopped) {
  Testing::Driver driver;
  const auto object =
      driver.Spawn(R"({"AudioSource": {}, "SoundTrigger": {"_clips": ["Pop", "Ding"], "_loop": true}})");
  const auto source = object->GetComponent<AudioSource>();
  object->GetComponent<SoundTrigger>()->Play();
  // `first` is read when the lambda is built, after Play has chosen a clip, so the wait ends at
  // the first change from that clip.
  driver.WaitUntil([&, first = source->Clip()] { return source->Clip() != first; }, "the next clip", 3);
  object->GetComponent<SoundTrigger>()->Stop();
  driver.RunFrames(3);
  EXPECT_FALSE(source->IsPlaying());
}

TEST(MinigameBehaviours, ASoundFadesOutAndThenStops) {
  Testing::Driver driver;
  const auto object = driver.Spawn(R"({"AudioSource": {}, "SoundTrigger": {"_clips": ["Ding"], "_loop": true}})");
  const auto source = object->GetComponent<AudioSource>();
  object->GetComponent<SoundTrigger>()->Play();
  // The values below fit an even fade from 1 to 0 in half a second: half the volume is left at
  // 0.25, and at 0.6 it is over. The clip loops, so the silence must come from the fade and not
  // from the clip's end.
  object->GetComponent<SoundTrigger>()->FadeOutAndStop();
  driver.RunFor(0.25);
  EXPECT_NEAR(source->Volume(), 0.5f, 0.1f);
  driver.RunFor(0.35);
  EXPECT_EQ(source->Volume(), 0);
  EXPECT_FALSE(source->IsPlaying());
}

TEST(MinigameBehaviours, AProgressReportsEachEndOnceAndSticks) {
  Testing::Driver driver;
  const auto object = driver.Spawn(
      Wired("SpecialCounter", R"("timer": 0.1, "state": "Shrink", "stickToEnd": true)", {"OnHitStart", "OnHitEnd"}));
  const auto progress = object->GetComponent<SpecialCounter>();
  driver.RunFor(0.5);
  // State 1 sends the progress from the start to the other end. The Subtract that follows would
  // pull it back if stickToEnd did not hold it there.
  progress->SetState(1);
  driver.RunFor(1.2);
  progress->Subtract(5);
  driver.RunFrames(3);
  EXPECT_THAT(TakeNotes(object), ElementsAre("OnHitStart", "OnHitEnd"));
}

TEST(MinigameBehaviours, ChildrenInSequenceWrapRound) {
  Testing::Driver driver;
  const auto object = driver.Spawn(R"({"RandomiseChild": {}, "children": [{"name": "A"}, {"name": "B"}]})");
  std::string shown;
  for (int i = 0; i < 3; ++i) {
    object->GetComponent<RandomiseChild>()->ToggleChildInSequence();
    // Gathers the names of all active children after each call, so two shown at once would
    // lengthen the result.
    for (const auto& child : object->Children())
      shown += child->ActiveSelf() ? child->Name() : "";
  }
  EXPECT_EQ(shown, "ABA");
}

TEST(MinigameBehaviours, ABeansMouthSnapsAndALockedBoneKeepsItsOffset) {
  Testing::Driver driver;
  // The animation puts Rig at y 5, but the locked position with its offset must win. The scales
  // 0.49 and 0.5 lie on either side of the point where a scale snaps to 0 or 1. Tail names no bone
  // in this object, which has to be tolerated.
  const auto bean = driver.Spawn(
      R"({"Clamp_Animation_Scale": {}, "Animator": {"controller": {"states": {"Idle": {"tracks": {"Rig.position.y": 5}}}}},
    "Adjust_Animation": {"_bone_overrides": [{"name": "Rig", "lock_position": true, "position_offset": [1, 0, 0]}, {"name": "Tail"}]},
    "children": [{"name": "Rig", "children": [{"name": "Mouth_Happy_01_AuxSHJnt", "scale": 0.49}, {"name": "L_Eye_Joy_01_AuxSHJnt", "scale": 0.5}]}]})");
  driver.RunFrames(3);
  const auto rig = bean->Child(0);
  EXPECT_EQ(rig->GetTransform().LocalPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(rig->Child(0)->GetTransform().LocalScale(), Vec3(0));
  EXPECT_EQ(rig->Child(1)->GetTransform().LocalScale(), Vec3(1));
}

TEST(Rasteriser, FillsTrianglesByRowsAndKeepsStrayPixelsOnTheEdge) {
  Rasteriser rasteriser(std::make_shared<Texture>(5, 3));
  // On row 0 the triangle reaches from x 0 to the edge between (0, -2) and (3, 1), which is at x 2
  // there; on row 1 only its corner at x 3 remains. The rows above the picture's start, -1 and -2,
  // are outside the texture.
  rasteriser.DrawTriangle({0, 0}, {3, 1}, {0, -2}, Color::White());
  // Both coordinates are too large for a texture of 5 by 3 and are brought back to (4, 2), the
  // last pixel.
  rasteriser.SetPixel(9, 7, Color::White());
  std::string picture;
  for (const Color& pixel : rasteriser.Pixels())
    picture += pixel.a > 0 ? '#' : '.';
  EXPECT_EQ(picture, "###.."
                     "...#."
                     "....#");
}

} // namespace MinigameComponentTests
