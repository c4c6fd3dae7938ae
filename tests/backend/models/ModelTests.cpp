/*
 * Checks the backend records: how energy is spent and recharged, how records map to and from JSON,
 * and how version text becomes a comparable number. The energy tests share a fixture whose driver
 * owns a clock that is moved by hand, so recharge times can be written as exact offsets from one
 * start time. The remaining tests need no driver and work on values alone.
 */
#include "backend/models/PlayerData.h"
#include "backend/models/ServerFunctions.h"
#include "backend/models/ServerSettings.h"
#include "backend/models/Version.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Kivo4;
using testing::ElementsAre;
using testing::ThrowsMessage;

class EnergyTest : public testing::Test {
protected:
  Testing::Driver driver;
  // Declared after the driver because members initialise in order, and the time has to come from a
  // clock that is already set up.
  int64_t start = DateTime::UtcNow().ToUnixSeconds();
  UserCoreData core;
};

TEST_F(EnergyTest, ConsumedUnitsComeBackOneAtATime) {
  core.ExtraEnergy = 1;
  // The extra unit is spent first, so only three of the four go on the recharge list, 30 seconds
  // apart. That leaves 30 - 3 = 27.
  core.ConsumeEnergy(4);
  EXPECT_THAT(core.EnergyRechargeTimes, ElementsAre(start + 30, start + 60, start + 90));
  EXPECT_EQ(core.CurrentEnergy(), 27);
  EXPECT_NEAR(core.TimeUntilFullyRecharged().TotalSeconds(), 90, 1);
  // At 41 seconds the unit due at 30 is back, and the one due at 60 is 19 seconds away. Another 50
  // seconds leads to 91, just past the last one at 90.
  driver.Clock().Advance(41);
  EXPECT_EQ(core.CurrentEnergy(), 28);
  EXPECT_NEAR(core.TimeUntilRecharge().TotalSeconds(), 19, 1);
  driver.Clock().Advance(50);
  EXPECT_FALSE(core.Recharging());

  EXPECT_THROW(core.ConsumeEnergy(0), InvalidOperationException);
  EXPECT_THROW(core.ConsumeEnergy(31), InvalidOperationException);
  EXPECT_FALSE(core.HasEnergy());
}

TEST_F(EnergyTest, AddedEnergyFillsRechargingUnitsFirst) {
  core.ConsumeEnergy(2);
  // A negative amount changes nothing. Of the three units added next, two clear the recharge list
  // and the third is kept as extra.
  core.AddExtraEnergy(-5);
  EXPECT_EQ(core.CurrentEnergy(), 28);
  core.AddExtraEnergy(3);
  EXPECT_THAT(core.EnergyRechargeTimes, testing::IsEmpty());
  EXPECT_EQ(core.ExtraEnergy, 1);
}

TEST_F(EnergyTest, ImpossibleTimesAreDroppedOrPulledIn) {
  core.EnergyRechargeTimes = {INT64_MAX, start + 600, INT64_MIN, start + 181, start + 200};
  EXPECT_EQ(core.CurrentEnergy(), 27);
  EXPECT_THAT(core.EnergyRechargeTimes, ElementsAre(start + 60, start + 120, start + 200));
}

TEST(BackendRecords, MembersTravelUnderTheirWireNames) {
  // Numbers are read leniently: the text "12" becomes 12 and 2.5 loses its fraction. A null is
  // accepted, and "QuestTime" fills QuestCreationTime.
  const auto core = FromJsonText<UserCoreData>(
      R"({"CurrentScore": "12", "CurrentXP": 2.5, "SaveVersion": null, "QuestTime": "then"})", CoreDataJsonConverter);
  EXPECT_EQ(std::tie(core.CurrentScore, core.CurrentXP, core.QuestCreationTime), std::tuple(12, 2, "then"));
  EXPECT_FALSE(ToJson(core).contains("RechargeUntilEnergy"));
  // The whole text is compared, so member order counts too. Enums are written by name, and times
  // that were not set as the first instant of year 1.
  EXPECT_EQ(
      ToJsonText(Reward{EReward::Bean, 1, ERewardId::Kerfloo}),
      R"({"RewardType":"Bean","Amount":1,"Id":"Kerfloo","CreationTime":"0001-01-01T00:00:00","ClaimTime":"0001-01-01T00:00:00"})");
  EXPECT_EQ(
      FromJsonText<UserDailyQuestData>(R"({"DailyQuestIDs": [{"QuestId": "PlaceItemIn"}]})").DailyQuests.at(0).QuestId,
      EDailyQuestID::PlaceItemIn);
  EXPECT_EQ(FromJsonText<SetOneVsOneState::Response>(R"({"AchievedScore": {"AttScore": 5}})").TagData.AttScore, 5);
  EXPECT_EQ(FromJsonText<GetAllOneVsOnes::Response>(R"({"OpponentPlayfabMasterId": {"A": {"DefScore": 7}}})")
                .OneVsOneTags.at("A")
                .DefScore,
            7);

  // The month is given by name and the minutes are left out. The end date is absent from the text,
  // so converting it throws.
  const auto event = FromJsonText<LimitedTimeEventSettings>(
      R"({"StartDateTimeUTC": {"Year": 2024, "Month": "March", "Day": 5, "Hour": 14}})");
  EXPECT_EQ(event.StartDateTimeUTC.GetAsSystemDateTime(), DateTime(2024, 3, 5, 14));
  EXPECT_THROW(event.EndDateTimeUTC.GetAsSystemDateTime(), ArgumentException);
}

TEST(BackendVersion, TextPacksIntoOneNumber) {
  // Each part has room for two decimal digits: 1.3.9 is 1 * 10000 + 3 * 100 + 9 = 10309. Absent
  // parts count as zero, and a part above 99 spills into the one before it, so 1.150 gives 10000 +
  // 15000. ToString returns the text as it was given, spaces and sign included.
  for (const auto& [text, number] :
       std::map<std::string, uint32_t>{{"1.3.9", 10309}, {"2", 20000}, {" 1.2 ", 10200}, {"+1.150", 25000}}) {
    EXPECT_EQ(Version(text).VersionNumber, number);
    EXPECT_EQ(Version(text).ToString(), text);
  }
  // In turn: blank, too many parts, an empty part, a negative number, and one more than 32 bits
  // can hold.
  for (const char* text : {" ", "1.2.3.4", "1..2", "-1", "4294967296"})
    EXPECT_THROW(Version{text}, Exception) << text;
  EXPECT_EQ(Version(5, true).VersionNumber, 50000u);
  EXPECT_EQ(Version(5, true).ToString(), "5");
  // The order is numeric, 10200 against 11000; comparing the texts would put "1.10" first.
  EXPECT_EQ(Version("1.2").CompareTo(Version("1.10")), -1);
  EXPECT_THROW(Version().CompareTo(3), InvalidOperationException);
}

TEST(BackendVersion, ARangeHasAnOptionalUpperEnd) {
  const VersionRange range("1.0.0-1.2.0");
  // 1.2 and 1.2.0 are the same number, so this asks for the upper end itself, which the second
  // argument includes or excludes.
  EXPECT_TRUE(range.IsSupported(Version("1.2"), true));
  EXPECT_FALSE(range.IsSupported(Version("1.2"), false));
  EXPECT_FALSE(range.IsSupported(Version("0.9.9"), true));
  EXPECT_TRUE(VersionRange("1.1").IsSupported(Version::Max, true));
  EXPECT_THAT([] { VersionRange("1.2-1.1"); },
              ThrowsMessage<InvalidOperationException>("Min version '1.2' cannot be greater then max version '1.1'"));
  EXPECT_THROW(VersionRange("1.0-1.1-1.2"), FormatException);
  EXPECT_THROW(VersionRange("1.0-"), ArgumentException);
}

} // namespace
