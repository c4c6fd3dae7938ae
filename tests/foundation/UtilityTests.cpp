/*
 * Checks several independent helpers: a state machine driven by an enum, date text in one fixed
 * form, a version label and the search for unassigned references. Each test builds what it needs,
 * and they share no state.
 */
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "foundation/utilities/EnumDirectedStateMachine.h"
#include "foundation/utilities/FieldAttributes.h"
#include "foundation/utilities/ReferenceValidation.h"
#include "foundation/utilities/TimeUtils.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Nimbrel::Utility;
using namespace Nimbrel::Utilities::StateMachine;
using testing::HasSubstr;

namespace UtilityTests {

// Unmapped is left without a state, to try a change to an undefined one.
ENGINE_DEFINE_ENUM(Phase, A, B, C, Unmapped);

TEST(SimpleStateMachine, AChangeInsideAnExitEntersItsTargetTwice) {
  Testing::Driver driver;
  std::string calls;
  EnumDirectedStateMachine<Phase>::States states;
  for (const Phase phase : {Phase::A, Phase::B, Phase::C}) {
    const auto exit = [&, phase](SimpleStateMachine& running) {
      calls += "-" + EnumName(phase);
      if (phase == Phase::A)
        running.ChangeState(states[Phase::C]);
    };
    states[phase] =
        std::make_shared<SimpleState>(SimpleState{[&, phase](auto&) { calls += "+" + EnumName(phase); }, {}, exit});
  }
  EnumDirectedStateMachine machine(Phase::A, states);
  driver.RunFrames();
  machine.Update();
  // Changing to the current state does nothing: no exit or entry is recorded, and the time spent
  // is not reset.
  machine.ChangeState(Phase::A);
  machine.ChangeState(Phase::Unmapped);
  EXPECT_EQ(driver.TakeErrors("[Unmapped]. But this state is undefined. Remaining in state [A]"), 1);
  EXPECT_GT(machine.TimeSpentInCurrentState, 0);

  // The machine makes B current before running A's exit. That exit asks for C, which exits B and
  // enters C; back in the outer change, the current state, now C, is entered again. B is thus left
  // without having been entered.
  machine.ChangeState(Phase::B);
  EXPECT_EQ(calls, "+A-A-B+C+C");
  EXPECT_EQ(machine.PreviousState, states[Phase::B]);
  EXPECT_EQ(machine.TimeSpentInCurrentState, 0);
}

// The day comes first, so 05/03 is the fifth of March. Text without the leading zeros gives the
// default date instead of throwing.
TEST(TimeUtils, ReadsItsOwnFormAndNoOther) {
  const DateTime parsed = TimeUtils::ParseDateTime("05/03/2024 07:08:09");
  EXPECT_EQ(parsed.ToIso8601(), "2024-03-05T07:08:09Z");
  EXPECT_EQ(TimeUtils::SerialiseDateTime(parsed), "05/03/2024 07:08:09");
  EXPECT_EQ(TimeUtils::ParseDateTime("5/3/2024 07:08:09"), TimeUtils::Default);
}

TEST(VersionNumber, IsShownOnALabelIfThereIsOne) {
  Testing::Driver driver;
  // This object has no text to write to, and the component has to cope with that.
  driver.Spawn(R"({"name": "Bare", "VersionNumber_Display": {}})");
  driver.SpawnOnCanvas(R"({"name": "Stamp", "Text": {}, "VersionNumber_Display": {}})");
  driver.RunFrames(2);
  EXPECT_THAT(driver.TextOf("Stamp"), testing::StartsWith("v1.1\n27ccb84d"));
}

struct Harness : Component {
  Ref<GameObject> spare;
  Ref<GameObject> buckle;
  std::vector<Ref<GameObject>> straps;
  ENGINE_TYPE(Harness);
};
ENGINE_REGISTER(Harness, type) {
  type.Base<Component>()
      .Declare(Nimbrel::Attributes::IgnoreValidationAttribute{{{"spare"}}})
      .Field("spare", &Harness::spare)
      .Field("buckle", &Harness::buckle)
      .Field("straps", &Harness::straps);
}

TEST(ReferenceValidation, NamesTheFirstUnassignedReferenceInDevelopmentBuilds) {
  using namespace ReferenceValidation;
  Testing::Driver driver;
  // Spare and buckle are left unassigned, and straps has one good element followed by a null.
  const Harness& harness =
      *driver.Spawn(R"({"name": "Horse", "Harness": {"straps": [".", null]}})")->GetComponent<Harness>();
  // Outside development builds validation lets even the missing buckle through.
  EXPECT_NO_THROW(ValidateSerializableVariables(harness));

  App().Settings().Options<PlatformOptions>().developmentBuild = true;
  // Spare comes first but is exempt through its attribute, so buckle is the one reported.
  EXPECT_THAT(ValidateSerializableVariablesGetException(harness).Message(),
              HasSubstr(">GameObject</color> <color=white>buckle</color></b></i> has not been assigned in GameObject "
                        "<i><b><color=white>Horse"));
  // With buckle excluded the search goes on into the array, whose elements are counted from 0.
  EXPECT_THAT(ValidateSerializableVariablesGetException(harness, {.excludedMembers = {"buckle"}}).Message(),
              HasSubstr("array element 1"));
  EXPECT_TRUE(CheckVariables(harness, {"spare"}));
  EXPECT_THROW(CheckVariables(harness, {"reins"}), Exception);
}

} // namespace UtilityTests
