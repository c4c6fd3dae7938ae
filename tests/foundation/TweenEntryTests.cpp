/*
 * Covers tweens from their JSON description down to the slots in which they run. An entry is read
 * from text, owns or borrows its tween data through a preset, and plays on a target found relative
 * to a root object. The component tests then check the animators that start such entries when
 * objects are enabled, shown or tapped. The last tests work on the slot list directly, checking
 * timing, slot reuse and easing.
 */
#include "engine/canvas/CanvasGroup.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/Assets.h"
#include "engine/scene/Transform.h"
#include "foundation/tweens/ButtonTweenAnimator.h"
#include "foundation/tweens/NbTween.h"
#include "foundation/tweens/ShowHideTweenAnimator.h"
#include "foundation/tweens/TweenAnimator.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace Nimbrel::Tweening {
namespace {

using Engine::Vec3;
using Engine::Vec4;

struct TweenEntryTest : testing::Test {
  // The resolver lets a bare name such as "Swell" stand for a preset asset.
  static TweenEntry Read(std::string_view json) {
    const Engine::AssetResolver resolver;
    return Engine::FromJsonText<TweenEntry>(json, {.strict = true, .resolver = &resolver});
  }

  // Members are initialised in order of declaration, so the driver must come before root, and root
  // before child. Root stands at x 100 and the child at local x 1, which keeps world and local
  // positions apart.
  Testing::Driver driver;
  Engine::Transform& root = driver
                                .Spawn(R"({"name": "Root", "position": [100, 0, 0],
    "children": [{"name": "Child", "position": [1, 0, 0]}]})")
                                ->GetTransform();
  Engine::Transform& child = root.Owner().Child(0)->GetTransform();
};

TEST_F(TweenEntryTest, EachKindStartsAndEndsWhereItShould) {
  using Probe = Vec3 (*)(const Engine::Transform&);
  const Probe place = [](const Engine::Transform& moved) { return moved.LocalPosition(); };
  const Probe scale = [](const Engine::Transform& moved) { return moved.LocalScale(); };
  const Probe turn = [](const Engine::Transform& moved) { return moved.LocalEulerAngles(); };
  // Lists the expected local values at the start and end. World places lose the root's 100, so
  // Translate runs from 2 - 100 = -98 to 5 - 100 = -95. Relative kinds add to the child's own
  // place, so x ends at 1 + 5 = 6, and the From kinds start at 1 + 2 = 3 and end at that place.
  // Uniform scales and turns about z use just the first number of each triple.
  const std::vector<std::tuple<const char*, Probe, Vec3, Vec3>> kinds = {
      {"Scale", scale, {2, 3, 4}, {5, 6, 7}},
      {"ScaleUniform", scale, Vec3(2), Vec3(5)},
      {"ScaleUniformTo", scale, Vec3(1), Vec3(5)},
      {"Translate", place, {-98, 3, 4}, {-95, 6, 7}},
      {"TranslateLocal", place, {2, 3, 4}, {5, 6, 7}},
      {"TranslateRelative", place, {1, 0, 0}, {6, 6, 7}},
      {"TranslateTo", place, {1, 0, 0}, {-95, 6, 7}},
      {"TranslateRelativeFrom", place, {3, 3, 4}, {1, 0, 0}},
      {"TranslateLocalFrom", place, {3, 3, 4}, {1, 0, 0}},
      {"Rotate", turn, {2, 3, 4}, {5, 6, 7}},
      {"RotateLocal", turn, {2, 3, 4}, {5, 6, 7}},
      {"RotateZ", turn, {0, 0, 2}, {0, 0, 5}},
      {"RotateZLocal", turn, {0, 0, 2}, {0, 0, 5}},
      {"RotateZRelative", turn, Vec3(0), {0, 0, 5}}};
  for (const auto& [kind, probe, first, last] : kinds) {
    SCOPED_TRACE(kind);
    const TweenEntry entry = Read(fmt::format(
        R"({{"animationType": "{}", "targetPath": "Child", "from": [2, 3, 4], "to": [5, 6, 7], "duration": 0.1}})",
        kind));
    entry.Tween().Play(root);
    // No frame has run yet, so Play itself must apply the starting value.
    EXPECT_LT(glm::distance(probe(child), first), 1e-2f);
    driver.WaitUntil([&] { return !entry.Tween().IsAnimating(); });
    EXPECT_LT(glm::distance(probe(child), last), 1e-2f);
    // Puts the child back, since the next row counts on its original place, scale and rotation.
    entry.Tween().Reset(root);
  }
}

// A missing target, an empty sequence and a target of the wrong kind throw, while a fade without
// its component logs an error and makes Play return false.
TEST_F(TweenEntryTest, WhatCannotPlaySaysWhy) {
  EXPECT_THAT([&] { Read(R"({"animationType": "Scale", "targetPath": "Child/Gone"})").Tween().Play(root); },
              testing::ThrowsMessage<Engine::InvalidOperationException>(
                  testing::HasSubstr("'Child/Gone' relative to root object 'Root")));
  EXPECT_THROW(Read(R"({"animationType": "Sequence"})").Tween().Play(root), Engine::InvalidOperationException);
  EXPECT_THROW(Read(R"({"animationType": "TranslateAnchoredPosition"})").Tween().Play(root), InvalidCastException);
  EXPECT_FALSE(Read(R"({"animationType": "Fade"})").Tween().Play(root));
  EXPECT_EQ(driver.TakeErrors("has no CanvasGroup"), 1);
}

TEST_F(TweenEntryTest, AnEntryOverridesItsPresetWithoutChangingIt) {
  Engine::Assets::Supply("Swell.json", R"({"type": "TweenPreset",
    "tween": {"animationType": "ScaleUniformTo", "targetPath": "Child", "to": 3, "delay": 2}})");
  const TweenEntry plain = Read(R"("Swell")");
  // Both entries share one preset. The overrides move quick to the root, drop the 2 second delay
  // and shorten the run, and none of this may show in plain.
  const TweenEntry quick =
      Read(R"({"preset": "Swell", "overrideTarget": "__THIS", "overrideDelay": 0, "overrideDuration": 0.1})");
  // The offset is added to the preset's end value, so the root reaches 3 + 1 = 4.
  quick.Tween().SetOverride_ToOffset(Vec3(1));
  quick.Tween().Play(root);
  plain.Tween().Play(root);
  // By now quick has ended while plain still waits out its delay, which is why the child keeps
  // scale 1.
  driver.RunFor(0.2);
  EXPECT_EQ(root.LocalScale(), Vec3(4));
  EXPECT_EQ(child.LocalScale(), Vec3(1));
  driver.RunFor(3);
  EXPECT_EQ(child.LocalScale(), Vec3(3));
}

TEST_F(TweenEntryTest, ASequenceCompletesUnlessItLoopsAndResetsToItsEarliestValues) {
  for (const bool loop : {false, true}) {
    // The child listed second has no start time and runs first, up to 0.1; the one listed first
    // starts at 0.3, waits 0.1 and runs 0.1. Hence an unlooped sequence ends at 5, not 3.
    const TweenEntry entry = Read(fmt::format(R"({{"animationType": "Sequence", "loop": {}, "childTweens": [
      {{"StartTime": 0.3, "animationType": "ScaleUniformTo", "targetPath": "Child", "to": 5, "duration": 0.1, "delay": 0.1}},
      {{"animationType": "ScaleUniform", "targetPath": "Child", "from": 2, "to": 3, "duration": 0.1}}]}})",
                                              loop));
    TweenData& data = entry.Tween();
    int completions = 0;
    data.OnComplete += [&completions] { ++completions; };
    EXPECT_FLOAT_EQ(data.Duration(), 0.6f);

    data.Play(root);
    // Taking the reported 0.6 as one round, 0.85 is 0.25 into the second: the early child has gone
    // to 3 again and the late one is not due until 0.3.
    driver.RunFor(0.85);
    EXPECT_EQ(completions, loop ? 0 : 1);
    EXPECT_EQ(data.IsAnimating(), loop);
    EXPECT_EQ(child.LocalScale(), Vec3(loop ? 3 : 5));
    data.Stop();
    data.Reset(root);
    driver.RunFor(1);
    // Without a loop, reset returns to the 1 from before the earliest child, not the 3 at which
    // the later one began. In the loop the second round began with the 5 left by the first.
    EXPECT_EQ(child.LocalScale(), Vec3(loop ? 5 : 1)) << "a loop records its start afresh each round";
  }
}

// The copy is made 0.3 seconds into the fade. Disabling the original restores its alpha of 0.9,
// and the copy must neither stop nor be restored with it.
TEST_F(TweenEntryTest, DisablingAnAnimatorPutsThingsBackAndItsCopyPlaysOnItsOwn) {
  const auto object = driver.SpawnOnCanvas(R"({"RectTransform": {}, "CanvasGroup": {"alpha": 0.9},
    "TweenAnimator": {"tween": {"animationType": "Sequence", "childTweens": [{"animationType": "Fade", "to": 0.5}]}}})");
  driver.RunFor(0.3);
  const auto copy = Instantiate(object, object->Parent());
  driver.RunFor(0.3);
  object->SetActive(false);
  driver.RunFor(1);
  EXPECT_EQ(object->GetComponent<Engine::CanvasGroup>()->Alpha(), 0.9f);
  EXPECT_EQ(copy->GetComponent<Engine::CanvasGroup>()->Alpha(), 0.5f);
}

// The animation starts 100 below the object's own place and has to finish with the time scale at
// 0, so it cannot run on scaled time. Hiding is done at once when the object is already inactive.
TEST_F(TweenEntryTest, ShowingAnInactiveObjectPlaysOnceEvenWhilePaused) {
  const auto object = driver.Spawn(R"({"active": false, "ShowHideTweenAnimator": {
    "onShow": {"animationType": "TranslateLocalFrom", "from": [0, -100, 0], "duration": 0.2}}})");
  const auto animator = object->GetComponent<ShowHideTweenAnimator>();
  Engine::Time::SetScale(0);
  EXPECT_TRUE(animator->HideAsync().IsDone());
  driver.Await(animator->ShowAsync());
  EXPECT_EQ(object->GetTransform().LocalPosition(), Vec3(0));
  EXPECT_TRUE(animator->HideAsync().IsDone()) << "no animation completes inside the call";
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(TweenEntryTest, TappingOneButtonOfAGroupDeselectsTheOtherEvenWhilePaused) {
  // Opposite anchors keep the two buttons apart, so that each tap meets just one of them.
  for (const auto& [name, anchor] : {std::pair("A", "top"), {"B", "bottom"}})
    driver.SpawnOnCanvas(
        fmt::format(R"({{"name": "{}", "RectTransform": {{"anchor": "{}", "size": 300}}, "Button": {{}},
      "ButtonTweenAnimator": {{"buttonGroup": "Tabs", "onClick": {{"animationType": "ScaleUniformTo", "to": 2}},
                               "onDeselect": {{"animationType": "ScaleUniformTo", "to": 0.5}}}}}})",
                    name, anchor));
  Engine::Time::SetScale(0);
  const auto scalesAfterTapping = [&](std::string_view name) {
    driver.Tap(name);
    // The tweens state no duration, so the wait has to outlast the default one.
    driver.RunFor(1.1);
    return std::pair(driver.Find("A")->GetTransform().LocalScale().x, driver.Find("B")->GetTransform().LocalScale().x);
  };
  // Only a selected button plays its deselect tween: B stays at 1 when A is tapped first, while A
  // shrinks to 0.5 once B takes over.
  EXPECT_THAT(scalesAfterTapping("A"), testing::Pair(2, 1));
  EXPECT_THAT(scalesAfterTapping("B"), testing::Pair(0.5f, 2));
}

// A tween without a duration still gets one update, with the final amount 1, and then frees its
// slot. The next tween reuses index 0 under generation 2, so the old handle no longer matches and
// cannot reach the newcomer.
TEST(NbTweenTest, ATweenRunsItsTimeAndItsSlotIsReusedUnderANewGeneration) {
  Testing::Driver driver;
  const TweenHandle instant = NbTween::CreateNewTween();
  const TweenHandle slow = NbTween::To([] { return Vec3(1); }, {}, Vec3(2), 1);
  std::vector<float> amounts;
  NbTween::Tweens()[instant.Index].UpdateCallback = [&](float amount, Vec4, Vec4, const auto&) {
    amounts.push_back(amount);
  };
  driver.RunFrames(3);
  EXPECT_THAT(amounts, testing::ElementsAre(1));
  EXPECT_EQ(NbTween::CreateNewTween(), (TweenHandle{0, 2}));
  EXPECT_FALSE(NbTween::IsAlive(instant));
  EXPECT_TRUE(NbTween::IsAlive(slow));
}

TEST(NbTweenTest, ASequenceUnpausesEachChildAtItsTime) {
  Testing::Driver driver;
  // Slot 0 is the sequence and names slots 1 to 2, both included, as its children. After 0.5
  // seconds the first child has run 0.5 - 0.2 = 0.3, give or take a frame, and the second is still
  // waiting for 0.8.
  NbTween::Tweens() = {{.IsAlive = true, .Duration = 1, .SequenceStartIndex = 1, .SequenceEndIndex = 2},
                       {.IsAlive = true, .IsPaused = true, .Duration = 1, .SequenceTweenStartTime = 0.2f},
                       {.IsAlive = true, .IsPaused = true, .Duration = 1, .SequenceTweenStartTime = 0.8f}};
  driver.RunFor(0.5);
  EXPECT_NEAR(NbTween::Tweens()[1].CurrentTime, 0.3f, 0.04f);
  EXPECT_FALSE(NbTween::Tweens()[2].TweenStarted());
}

TEST(NbTweenTest, ItsEasesFollowTheEnginesButForElasticAndTheEndsOfExpo) {
  for (const Ease ease : Engine::EnumValues<Ease>())
    for (const float t : {0.1f, 0.4f, 0.5f, 0.8f, 0.95f})
      if (ease > Ease::Unset && ease <= Ease::InOutBounce && ease != Ease::InOutBack &&
          !Engine::EnumName(ease).ends_with("Elastic"))
        EXPECT_NEAR(Tween{.Easing = ease}.EaseAmount(t), Eased(static_cast<Engine::Ease>(ease), t), 2e-3f)
            << Engine::EnumName(ease);
  // This curve is 1 - 2^-10 at its end and so stops just short of 1.
  EXPECT_FLOAT_EQ(EaseFunc::OutExpo(1), 1023 / 1024.0f);
  EXPECT_NEAR(EaseFunc::OutElastic(0.1f), 1, 1e-4f);
  EXPECT_NEAR(EaseFunc::InOutBack(0.25f), -0.0997f, 1e-4f);
  // With no curve or function supplied there is no amount to compute, so these throw instead of
  // passing for a linear ease.
  for (const Ease ease : {Ease::AnimationCurve, Ease::Custom, static_cast<Ease>(33)})
    EXPECT_THROW(Tween{.Easing = ease}.EaseAmount(0), Engine::InvalidOperationException);
}

} // namespace
} // namespace Nimbrel::Tweening
