/*
 * Checks a set of independent helpers: difficulty tables, remote settings, dates, lookup of
 * objects by id, groups with one active member, and icon pictures. The tests that need a scene
 * each create their own driver and spawn objects from JSON, while the others work on plain values.
 * The difficulty helpers come in a table form and a single-level form, and one test holds the two
 * to the same results.
 */
#include "core/DifficultyScalingCalculator.h"
#include "core/scene/GUIDTag.h"
#include "core/scene/IconGenerator.h"
#include "core/scene/Toggler.h"
#include "core/settings/RemoteConfigValue.h"
#include "core/settings/SerializableDateUTC.h"
#include "engine/render/Camera.h"
#include "engine/storage/Files.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Kivo4;
using testing::ElementsAre;

TEST(DifficultyTables, RunFromTheDefaultToTheCap) {
  using DifficultyScalingCalculator::CalculateDifficulty;
  // The entries are evenly spaced, here by (1 - 10) / 3 = -3.
  EXPECT_THAT(CalculateDifficulty(10.f, 1.f, 4), ElementsAre(10, 7, 4, 1));
  EXPECT_THAT(CalculateDifficulty(1.f, 2.f, 4), ElementsAre(1, 1.33f, 1.67f, 2));
  // Rounding to two decimals applies to the later entries but not to the first, which stays 0.125.
  EXPECT_THAT(CalculateDifficulty(0.125f, 0.125f, 2), ElementsAre(0.125f, 0.12f));
  // Whole-number arguments select another overload, where 1.33 and 1.67 both become 2. With no
  // steps at all, the table still holds the starting value.
  EXPECT_THAT(CalculateDifficulty(1, 2, 4), ElementsAre(1, 2, 2, 2));
  EXPECT_THAT(CalculateDifficulty(5, 9, 0), ElementsAre(5));
}

TEST(DifficultyTables, GiveTheEntryOfALevelAsTheirTableHasItAndTheLastBeyondIt) {
  using namespace DifficultyScalingCalculator;
  struct Table {
    float from, to;
    int steps;
  };
  for (const auto& [from, to, steps] : {Table{10, 1, 4}, {1, 2, 4}, {0.125f, 0.125f, 2}, {1.7f, 1.05f, 10}, {5, 9, 0}})
    for (int level = -1; level < 12; ++level) {
      const std::vector<float> floats = CalculateDifficulty(from, to, steps);
      // The casts select the whole-number overload, so 1.7 to 1.05 becomes 1 to 1.
      const std::vector<int> whole = CalculateDifficulty(static_cast<int>(from), static_cast<int>(to), steps);
      const auto at = static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(floats.size()) - 1));
      EXPECT_EQ(ValueAtLevel(from, to, steps, level), floats[at]) << from << " to " << to << " at " << level;
      EXPECT_EQ(ValueAtLevel(static_cast<int>(from), static_cast<int>(to), steps, level), whole[at])
          << from << " to " << to << " at " << level;
    }
}

TEST(RemoteConfigValue, ReadsItsSourceUntilAViewIsSet) {
  EXPECT_TRUE(RemoteConfigValue(" TRUE ").BooleanValue());
  EXPECT_FALSE(RemoteConfigValue("yes").BooleanValue());
  // Text that is not a whole number reads as 0; it is not cut down to 1.
  EXPECT_EQ(RemoteConfigValue("1.5").LongValue(), 0);
  EXPECT_EQ(RemoteConfigValue("1.5").DoubleValue(), 1.5);

  RemoteConfigValue value(Sdk::RemoteConfig::ConfigValue{"60"});
  EXPECT_EQ(value.LongValue(), 60);
  value.SetLongValue(5);
  EXPECT_EQ(value.ToString(), "5");
  // Each typed view keeps what was set on it, so the new string does not change the long value.
  // ToString follows whichever view was set last.
  value.SetStringValue("7");
  EXPECT_EQ(value.LongValue(), 5);
  value.SetDoubleValue(2.5);
  value.SetBooleanValue(true);
  EXPECT_EQ(value.ToString(), "True");
  EXPECT_TRUE(value.DoubleValue() == 2.5 && value.LongValue() == 5);
}

TEST(SerializableDateUTC, ADayThatDoesNotExistIsTheEarliest) {
  // 2024 is a leap year and 2023 is not, so the same day and month exist only in the first.
  EXPECT_EQ(FromJsonText<SerializableDateUTC>(R"({"day": 29, "month": 2, "year": 2024})").Date(),
            DateTime(2024, 2, 29));
  EXPECT_EQ(FromJsonText<SerializableDateUTC>(R"({"day": 29, "month": 2, "year": 2023})").Date(), DateTime::MinValue());
}

TEST(GUIDTag, TheFirstObjectKeepsTheIdUntilAnyBearerIsDestroyed) {
  Testing::Driver driver;
  const auto first = driver.Spawn(R"({"GUIDTag": {"guid": "play"}})");
  // The child carries a tag without an id, which must not make the empty id findable.
  const auto second = driver.Spawn(R"({"GUIDTag": {"guid": "play"}, "children": [{"GUIDTag": {}}]})");
  EXPECT_EQ(GUIDTag::Find("play"), first);
  EXPECT_FALSE(GUIDTag::Find(""));
  // Destroying the second object drops the id although the first still bears it. Find then comes
  // back empty, while ForceFind still reaches the first.
  second->DestroyNow();
  EXPECT_FALSE(GUIDTag::Find("play"));
  EXPECT_EQ(GUIDTag::ForceFind("play"), first);
}

TEST(Toggler, KeepsOneMemberActive) {
  Testing::Driver driver;
  const auto group = driver.Spawn(R"({"Toggler": {"togglerObjects": ["A", "B", "C"]}, "children": [
    {"name": "A", "TogglerObject": {}, "active": false}, {"name": "B", "TogglerObject": {}},
    {"name": "C", "TogglerObject": {}}]})");
  // Joins the names of the active members, so two active at once would show up as "BC".
  const auto active = [&group] {
    std::string names;
    for (const auto& member : group->Children())
      names += member->ActiveSelf() ? member->Name() : "";
    return names;
  };
  // B and C both start active, and the earlier one in the group is kept.
  EXPECT_EQ(active(), "B");
  group->FindChild("C")->SetActive(true);
  EXPECT_EQ(active(), "C");
  group->GetComponent<Toggler>()->SetActiveAtIndex(0);
  EXPECT_EQ(active(), "A");
}

TEST(IconGenerator, WritesAPictureAndGivesTheCameraBack) {
  Testing::Driver driver;
  // The first two parts of the name give way to "AI_", while a name without underscores is used
  // whole.
  EXPECT_THAT(IconGenerator::GetChildsName("PF_Beach_Old_Boat"), testing::EndsWith("/Area_Items/AI_Old_Boat.png"));
  EXPECT_THAT(IconGenerator::GetChildsName("Boat"), testing::EndsWith("/AI_Boat.png"));

  const auto camera = driver.Spawn(R"({"Camera": {}})")->GetComponent<Camera>();
  const auto file = driver.DataFolder() / "icon.png";
  // Taking the picture must leave no trace on the camera: its clear mode and render target are
  // checked afterwards. The file is compared byte for byte with an encoded blank bitmap of the
  // same size.
  IconGenerator::CaptureTransparentScreenshot(*camera, 16, file);
  EXPECT_EQ(Files::Read(file), Bitmap(16, 16).EncodePng()) << "An empty view is clear all over.";
  EXPECT_EQ(camera->clear, ClearMode::Sky);
  EXPECT_FALSE(camera->targetTexture);
}

} // namespace
