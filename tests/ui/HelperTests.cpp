/*
 * Pins down exact results of small helpers for time texts, smoothing, collections, the object tree
 * and stored dictionaries. The tests share no state, and only the one on the hierarchy needs a
 * running `Driver`. Many inputs sit on an edge, such as a tie in rounding, a repeated key or an
 * object already destroyed, so a changed expectation here means changed behaviour for callers.
 */
#include "engine/scene/Transform.h"
#include "support/Driver.h"
#include "ui/helpers/EditorSupport.h"
#include "ui/helpers/Helpers.h"
#include "ui/helpers/ReferenceFinder.h"
#include "ui/helpers/SerialisableDictionary.h"
#include "ui/localisation/LocManagerHelpers.h"

#include <gmock/gmock.h>

using namespace Engine;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::Pair, testing::ThrowsMessage;

namespace Nimbrel::Helpers {
namespace {

TEST(NimbrelHelpers, TimeTexts) {
  // 53 hours and 30 minutes are 2 days, 5 hours and 30 minutes, which is where " 2D  5H" comes
  // from.
  const TimeSpan days = TimeSpan(53, 30, 0), hours(5, 30, 1);
  EXPECT_EQ(TimeToDisplayString(hours), " 5:30H");
  for (const auto& [span, text] : std::map<TimeSpan, std::string>{
           {days, " 2D  5H"}, {hours, "05h 30m"}, {{0, 7, 9}, "07m 09s"}, {{0, 0, 9}, "09s"}})
    EXPECT_EQ(TimeToDynamicString(span), text);
  EXPECT_EQ(TimeToDigitalOutputString(days), " 2D  5H : 30M");
  EXPECT_EQ(TimeToDigitalOutputString(hours), " 5H   30M");
  EXPECT_EQ(StringToTime("2030-03-04-05-06-07"), DateTime(2030, 3, 4, 5, 6, 7));
  EXPECT_THROW(StringToTime("2030-03-04"), FormatException);
}

TEST(NimbrelHelpers, SmoothingAndFalloff) {
  // Half of what is left is covered twice: from 0 to 5, then to 7.5.
  EXPECT_FLOAT_EQ(ExponentialDecayLerp(0.0f, 10.0f, 2, 0.5f), 7.5f);
  // Goes the short way through 360: from 350 to 370, half of which is 360, and not back down to
  // 180.
  EXPECT_FLOAT_EQ(ExponentialDecayLerpAngle(350, 10, 1, 0.5f), 360);
  // A negated quaternion is the same rotation, so the result must still be half of 90 degrees and
  // not take the long way round.
  EXPECT_NEAR(ToEuler(ExponentialDecayLerp(NoRotation, -FromEuler({0, 0, 90}), 1, 0.5f)).z, 45, 0.01);
  // A third of 90 degrees is 30, whose sine is 0.5.
  EXPECT_NEAR(ExponentialDecaySlerp({1, 0}, {0, 1}, 1, 1 / 3.0f).y, 0.5, 1e-5);
  // The dot product of these two comes out just above 1, where an unclamped `acos` would give NaN.
  EXPECT_NEAR(Slerp({1.0000001f, 0}, {1.0000001f, 0}, 0.5f).x, 1, 1e-5);
  // (5, 0) along (3, 4) is 15 / 5 = 3.
  EXPECT_FLOAT_EQ(ScalarProjection(5, 0, 3, 4, false), 3);
  EXPECT_FLOAT_EQ(Attenuation_RadiusFalloff(1, 0, Vec3(0), {1, 0, 0}), 0.25f);
  EXPECT_FLOAT_EQ(Attenuation_InnerOuterRadiusFalloff(3, 1, 0, Vec3(0), Vec3(0)), 4);
}

TEST(NimbrelHelpers, Collections) {
  std::vector numbers{3, 0, 3};
  // Only the first 3 goes. Both calls work on copies: `numbers` stays {3, 0, 3}, as the counts
  // further down rely on.
  EXPECT_THAT(Remove(Add(numbers, 7), 3), ElementsAre(0, 3, 7));
  EXPECT_EQ(Remove(numbers, [](int number) { return number > 5; }), numbers);
  EXPECT_TRUE(IsStringEqualsEither("0", numbers));
  EXPECT_TRUE(IsStringEquals(std::nullopt, "") && !IsStringEquals("a", std::nullopt));
  // Ties round to the even number: 0.5 gives 0 and 1.5 gives 2.
  EXPECT_THAT(ArrayCast<int>(std::vector{0.5, 1.5, 2.7}), ElementsAre(0, 2, 3));
  EXPECT_THAT(RemoveNullValuesFromCollection<std::optional<std::string>>({"a", "", std::nullopt}), ElementsAre("a"));

  std::map<int, int> counts;
  CountArrayFrequencies(numbers, counts);
  // Key 3 is in both, and the second map's 2 wins over the 9.
  EXPECT_THAT(MergeDictionaries({{3, 9}, {4, 9}}, counts), ElementsAre(Pair(0, 1), Pair(3, 2), Pair(4, 9)));
  // The keys are in `counts` from the first call, and counting into them again is refused.
  EXPECT_THROW(CountArrayFrequencies(numbers, counts), ArgumentException);

  std::vector<int> distinct;
  AddUniqueValues(distinct, std::array{1, 2, 1, 3});
  Shuffle(distinct);
  // An exact order is expected, so `Shuffle` has to repeat itself from run to run. `ShuffleArray`
  // instead has to reach all 3! = 6 orders, which 200 fair tries practically cannot miss.
  EXPECT_THAT(distinct, ElementsAre(3, 1, 2));
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 200; ++i) {
    ShuffleArray(distinct);
    orders.insert(distinct);
  }
  EXPECT_EQ(orders.size(), 6u);
}

TEST(NimbrelHelpers, Hierarchy) {
  Testing::Driver driver;
  const auto top = driver.Spawn(R"({"name": "Top", "UIPanelService": {"panelContainer": "Pod"}, "children": [
    {"name": "Pod", "active": false, "children": [{"name": "Bean"}]}, {"name": "Bean"}]})");
  const auto pod = top->Child(0), inner = pod->Child(0);
  // Two objects have this name. The direct child is expected, though the one inside the inactive
  // "Pod" comes earlier.
  EXPECT_EQ(GetSceneObjectPath(*FindChildRecursive(*top, "Bean")), "/Top/Bean");
  // With `false` the top itself keeps its layer. Excluding "Pod" spares that object alone, and its
  // child still gets layer 4.
  SetLayerRecursively(*top, 4, false, {pod});
  EXPECT_THAT((std::array{top->Layer(), pod->Layer(), inner->Layer()}), ElementsAre(0, 0, 4));

  const auto found = ReferenceFinder::GetFieldsReferencingTarget(*pod);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].fieldInfo->Name(), "panelContainer");
  std::vector<int> indexes;
  ReferenceFinder::TestCollectionElementsForReference(*pod, std::vector<Ref<GameObject>>{nullptr, top, pod}, indexes);
  EXPECT_THAT(indexes, ElementsAre(2));

  EXPECT_THAT(GetPersistentRootObjects(), IsEmpty());
  top->MakePersistent();
  EXPECT_THAT(GetPersistentRootObjects(), ElementsAre(top));
  RemoveAllChildren(*top);
  driver.RunFrames();
  // The reference turns false once its object is gone, and destroying it again must do no harm.
  EXPECT_FALSE(inner);
  EXPECT_NO_THROW(PerformEngineBehavioursWithStackTrace::Destroy(inner));
}

TEST(NimbrelHelpers, ADictionaryIsStoredAsTwoLists) {
  using Dictionary = SerialisableDictionary<std::string, int>;
  // "b" stands before "a" to show that the stored order is kept, not sorted.
  const std::string stored = R"({"keys":["b","a"],"values":[1,2]})";
  EXPECT_EQ(ToJsonText(FromJsonText<Dictionary>(stored)), stored);
  EXPECT_THAT([] { FromJsonText<Dictionary>(R"({"keys": ["a", "b"], "values": [1, 2, 3]})"); },
              ThrowsMessage<JsonException>(HasSubstr("There are 2 keys and 3 values")));
  EXPECT_THROW(FromJsonText<Dictionary>(R"({"keys": ["a", "a"], "values": [1, 2]})"), JsonException);
  // A tab becomes four spaces, and a line break starts a new label.
  EXPECT_THAT(InspectorRegionAttribute("a\tb\nc").DisplayLabelPerLine, ElementsAre("a    b", "c"));
}

} // namespace
} // namespace Nimbrel::Helpers
