/*
 * Checks the curves behind tweens, then tweens, paths and sequences acting on the transform of one
 * object. The driver advances the time, and positions are compared closely at the end of a tween
 * but only roughly on the way, since a frame seldom falls on the exact moment.
 */
#include "engine/reflect/Record.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using testing::ElementsAre;

// The order of the members counts: the driver must exist before the object can be created, and the
// reference is bound to the object's own transform.
struct TweenTest : testing::Test {
  Testing::Driver driver;
  Ref<GameObject> object = GameObject::Create("Moved");
  Transform& transform = object->GetTransform();
};

TEST(EaseTest, EveryEaseJoinsItsEndsWithoutAJump) {
  // A step of a thousandth may not move the value by more than 0.05. Step is left out because
  // jumping is its nature.
  for (const Ease ease : EnumValues<Ease>())
    for (int i = 0; ease != Ease::Step && i < 1000; ++i)
      ASSERT_NEAR(Eased(ease, i / 1000.0f), Eased(ease, (i + 1) / 1000.0f), 0.05f) << EnumName(ease) << " at " << i;
  EXPECT_FLOAT_EQ(Eased(Ease::Default, 0.5f), 0.75f);
  // The first half is 4t³: 4 × 0.25³ = 0.0625.
  EXPECT_FLOAT_EQ(Eased(Ease::InOutCubic, 0.25f), 0.0625f);
  EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1);
}

TEST(CurveTest, RunsStraightBetweenPlainKeysBendsWithSlopesAndIsLevelOutside) {
  const auto curve = FromJsonText<Curve>("[[0, 1], [2, 5], [3, 0]]");
  // Plain keys are pairs of time and value. At 0.5, a quarter of the way from 1 to 5 gives 2; at
  // 2.2, a fifth of the way from 5 to 0 gives 4. Outside the keys the nearest value holds.
  for (const auto& [time, value] : {std::pair(-1.0f, 1), {0.5f, 2}, {2.2f, 4}, {9.0f, 0}})
    EXPECT_NEAR(curve.Evaluate(time), value, 1e-5f);
  // The third number is a slope. Leaving level and arriving at slope 4 pulls the middle down from
  // 2 to 1.
  EXPECT_FLOAT_EQ(FromJsonText<Curve>("[[0, 0, 0], [2, 4, 4]]").Evaluate(1), 1);
  EXPECT_THROW(FromJsonText<Curve>("[[1, 0], [0, 1]]"), JsonException);
}

TEST_F(TweenTest, StartsFromWhereItIsAfterTheDelayAndLandsExactly) {
  int completions = 0;
  TweenPosition(transform, {0.3f, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });
  driver.RunFor(0.25);
  // Moved while the delay still runs, so the tween must set out from 10.3. Half its second later
  // it has covered 5 of 10 and stands at 5.3.
  transform.SetPosition({10.3f, 0, 0});
  driver.RunFor(0.75);
  EXPECT_NEAR(transform.Position().x, 5.3f, 0.4f);
  driver.RunFor(1);
  // Compared exactly: the end value itself is set, with no rounding left from the steps.
  EXPECT_EQ(transform.Position().x, 0.3f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KilledOrOrphanedItReleasesWaitersWithoutCompleting) {
  const Action fail = [] { ADD_FAILURE(); };
  const Tween killed = TweenScale(transform, Vec3(2), 0.2f).OnComplete(fail);
  const Tween orphaned = TweenPosition(transform, Vec3(2), 0.2f).OnComplete(fail);
  driver.RunFrames(2);
  killed.Kill();
  // A killed tween lets its waiters go on as though all were well; only OnComplete is withheld.
  // The same holds when the target is destroyed.
  EXPECT_TRUE(killed.Finished().Succeeded());
  object->DestroyNow();
  driver.RunFor(0.5);
  EXPECT_TRUE(orphaned.Finished().Succeeded());
}

TEST_F(TweenTest, OnlyRealTimeGoesOnWhileTheGameIsPaused) {
  Time::SetScale(0);
  const Tween game = TweenScale(transform, Vec3(2), 0.1f);
  const Tween real = TweenPosition(transform, Vec3(2), 0.1f).SetTimeBase(TimeBase::Real);
  driver.RunFor(0.2);
  EXPECT_TRUE(game.IsActive());
  EXPECT_FALSE(real.IsActive());
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
  // Four rounds: Restart ends at 1, Yoyo is back at the start after an even number, and
  // Incremental adds 1 each time.
  for (const auto& [type, end] : {std::pair(LoopType::Restart, 1), {LoopType::Yoyo, 0}, {LoopType::Incremental, 4}}) {
    transform.SetPosition(Vec3(0));
    driver.Await(TweenPosition(transform, {1, 0, 0}, 0.1f).SetLoops(4, type).Finished());
    EXPECT_EQ(transform.Position().x, end) << EnumName(type);
  }
}

TEST_F(TweenTest, AnglesTakeTheShortestWay) {
  transform.SetLocalEulerAngles({0, 0, 350});
  TweenLocalEulerAngles(transform, {0, 0, 30}, 1).SetEase(Ease::Linear);
  driver.RunFor(0.5);
  // From 350 up to 30 is only 40 degrees across the full turn, so halfway is 370, shown as 10. The
  // long way would pass 190.
  EXPECT_NEAR(transform.LocalEulerAngles().z, 10, 2);
}

TEST_F(TweenTest, APathVisitsItsWaypointsAtAnEvenPace) {
  for (const PathType type : {PathType::Linear, PathType::CatmullRom}) {
    // The straight legs measure 3, 4 and 5, so 12 units in 4 seconds put the first corner at one
    // second. Equal time per leg would reach it later. The path ends where it began, ready for the
    // second type.
    const Tween tween = TweenPath(transform, {{3, 0, 0}, {3, 4, 0}, {0, 0, 0}}, 4, {.type = type, .lookAhead = 0.01f});
    tween.SetEase(Ease::Linear);
    driver.RunFor(0.5);
    EXPECT_GT(transform.Forward().x, 0.9f);
    driver.RunFor(0.5);
    EXPECT_LT(glm::distance(transform.Position(), {3, 0, 0}), 0.2f);
    driver.Await(tween.Finished());
    EXPECT_EQ(transform.Position(), Vec3(0));
  }
}

TEST_F(TweenTest, ASequenceKeepsItsOrderThroughALongFrame) {
  std::vector<float> seen;
  const Action look = [&] { seen.push_back(transform.Position().x); };
  Sequence()
      .AppendCallback(look)
      .Append(TweenPosition(transform, {1, 0, 0}, 0.001f))
      .AppendCallback(look)
      .Append(TweenPosition(transform, {2, 0, 0}, 0.001f))
      .OnComplete(look);
  driver.RunFrames();
  EXPECT_THAT(seen, ElementsAre(0, 1, 2));
}

TEST_F(TweenTest, ASequenceThatRestartsItselfRunsOnceAFrame) {
  int rounds = 0;
  const Sequence sequence;
  sequence.AppendCallback([&rounds, sequence] {
    ++rounds;
    // The sequence has no length, so if the restart took effect within the same frame it would
    // never leave the callback.
    sequence.Restart();
  });
  driver.RunFrames(3);
  EXPECT_EQ(rounds, 3);
}

} // namespace
