/*
 * Reads JSON text into records declared by macros, writes them back, and checks defaults, order,
 * error messages and deep copies. Plant, which extends Pod, brings together the kinds of fields
 * and the field options tried here.
 */
#include "engine/reflect/Record.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

ENGINE_DEFINE_ENUM(ERipeness, Green, Ripe);

struct Pod {
  int Seeds = 3;
  ENGINE_RECORD(Seeds);
};

struct Plant : Pod {
  std::string Name;
  float Price = 4.99f;
  ERipeness Ripeness = ERipeness::Ripe;
  ERipeness Code = ERipeness::Ripe;
  std::optional<std::string> Note;
  std::shared_ptr<Pod> Best;
  std::vector<Pod> Pods{{1}, {2}};
  OrderedMap<std::string, int> Prices;
  // A derived record lists only its own fields; those of its base are written before them.
  ENGINE_DERIVED_RECORD(Pod, (Name, "name", Required), Price, Ripeness, (Code, "Code", AsNumber),
                        (Note, "Note", OmitIfNone), Best, Pods, Prices);
};

TEST(RecordTest, ReadsOverDefaultsAndWritesInTheOrderListed) {
  const auto plant = FromJsonText<Plant>(
      R"({"Prices": {"GM": 1, "CN": 2}, "name": "Mung", "Pods": [{}], "Ripeness": 0, "Code": "ripe", "Unknown": 1})");
  // The one empty pod replaces both default pods and takes the default 3. Ripeness is read from a
  // number and written by name, Code is read in another case and written as a number, and the
  // empty Note is left out.
  EXPECT_EQ(ToJsonText(plant), R"({"Seeds":3,"name":"Mung","Price":4.99,"Ripeness":"Green","Code":1,"Best":null,)"
                               R"("Pods":[{"Seeds":3}],"Prices":{"GM":1,"CN":2}})");
}

TEST(RecordTest, RefusesWhatDoesNotFitAndSaysWhere) {
  // 2147483648 is one more than the largest 32-bit int. Paths count list items from zero.
  const std::pair<std::string, const char*> cases[] = {
      {R"({})", "$: \"name\" is missing"},
      {R"({"name": "", "Pods": [{}, {"Seeds": 1.5}]})", "$.Pods[1].Seeds: expected an integer"},
      {R"({"name": "", "Seeds": 2147483648})", "$.Seeds: expected an integer from"},
      {R"({"name": "", "Seeds": 1e300})", "$.Seeds: expected an integer from"},
      {R"({"name": "", "Ripeness": "Rotten"})", "is not one of: Green, Ripe"},
      {std::string(100'000, '['), "nested too deeply"},
  };
  for (const auto& [json, message] : cases)
    EXPECT_THAT([&] { FromJsonText<Plant>(json); }, ThrowsMessage<JsonException>(HasSubstr(message)));
}

TEST(RecordTest, LenientIntegersTakeTextBooleansAndNull) {
  const auto numbers = FromJsonText<std::vector<int>>(R"(["12", true, null, 2.5])", {.lenientIntegers = true});
  // A fraction loses its decimals, and null counts as zero.
  EXPECT_THAT(numbers, testing::ElementsAre(12, 1, 0, 2));
}

TEST(RecordTest, ADeepCopySharesNothing) {
  Plant plant;
  plant.Best = std::make_shared<Pod>();
  // Writes through the copy's pointer, so a shared Pod would show the 9 in the original.
  DeepCopy(plant).Best->Seeds = 9;
  EXPECT_EQ(plant.Best->Seeds, 3);
}

} // namespace
