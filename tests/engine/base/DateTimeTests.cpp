/*
 * Checks dates from year 1 to 9999: arithmetic, exact formats, ISO 8601 and the change to local
 * time. Arithmetic that leaves the range throws, whereas converting between zones at its edge
 * clamps. The last test alters the time zone of the whole process and has to put it back.
 */
#include <gmock/gmock.h>

#include "engine/base/DateTime.h"
#include "engine/base/Errors.h"

using namespace Engine;

TEST(DateTime, CoversTheYearsOneTo9999) {
  EXPECT_EQ(DateTime().ToString(), "01/01/0001 00:00:00");
  EXPECT_EQ(DateTime::MaxValue().ToIso8601(), "9999-12-31T23:59:59.9999999");
  EXPECT_EQ(DateTime::FromUnixSeconds(1'709'622'489), DateTime(2024, 3, 5, 7, 8, 9));
  // Days count from Sunday as 0, so this Tuesday is 2.
  EXPECT_EQ(DateTime(2024, 3, 5).DayOfWeek(), 2);
  // February has no 31st, so the day falls back to the last one, the 29th in a leap year.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ((DateTime() - DateTime(2001, 1, 1, 2, 3, 4)).ToString(), "-730485.02:03:04");
  EXPECT_THROW(DateTime().AddSeconds(-1), ArgumentException);
  EXPECT_THROW(DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::max()), ArgumentException);
}

TEST(DateTime, ExactFormats) {
  constexpr auto format = "M/d/yyyy h:mm:ss tt";
  const std::pair<const char*, DateTime> cases[] = {{"7/4/2024 3:05:09 PM", {2024, 7, 4, 15, 5, 9}},
                                                    {"12/31/2024 12:00:00 AM", {2024, 12, 31}},
                                                    {"1/1/2025 12:30:00 PM", {2025, 1, 1, 12, 30, 0}}};
  for (const auto& [text, time] : cases) {
    EXPECT_EQ(time.ToString(format), text);
    EXPECT_EQ(DateTime::TryParseExact(text, format), time);
  }
  // Besides the empty text, these fail on a day that does not exist, an hour above 12, a minute of
  // one digit, a cut-off marker and a trailing space.
  for (const char* bad : {"", "2/30/2024 3:05:09 PM", "7/4/2024 13:05:09 PM", "7/4/2024 3:5:09 PM",
                          "7/4/2024 3:05:09 P", "7/4/2024 3:05:09 PM "}) {
    EXPECT_FALSE(DateTime::TryParseExact(bad, format)) << bad;
  }
}

TEST(DateTime, Iso8601) {
  EXPECT_EQ(DateTime::Parse("2024-03-05T07:08:10").ToIso8601(), "2024-03-05T07:08:10");
  EXPECT_EQ(DateTime::Parse("2024-03-05T07:08:09.250Z").ToIso8601(), "2024-03-05T07:08:09.25Z");
  // The offset is taken away to reach UTC: 23:00 plus 1:30 is 00:30 on the next day.
  EXPECT_EQ(DateTime::Parse("2024-03-05T23:00:00-01:30").ToIso8601(), "2024-03-06T00:30:00Z");
  // Two hours ahead of UTC, this moment would lie before year 1, so it clamps to the first one.
  EXPECT_EQ(DateTime::Parse("0001-01-01T00:00:00+02:00"), DateTime());
  EXPECT_THROW(DateTime::Parse("2024-13-01"), FormatException);
}

TEST(DateTime, LocalTimeFollowsTheZoneAndClamps) {
  const char* zone = std::getenv("TZ");
  // Copied into a string, because the pointer from getenv may not survive the setenv below.
  const std::optional<std::string> before = zone ? std::optional<std::string>(zone) : std::nullopt;
  // Five hours behind UTC, and one hour less from March to November, so noon UTC in July is 8:00
  // at -04:00.
  setenv("TZ", "WEST5SUMMER,M3.2.0,M11.1.0", 1);
  tzset();
  const DateTime summer(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(summer.ToLocalTime().ToIso8601(), "2024-07-01T08:00:00-04:00");
  EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
  EXPECT_EQ(DateTime().ToLocalTime(), DateTime());
  before ? setenv("TZ", before->c_str(), 1) : unsetenv("TZ");
  // The C library reads the variable again only when told to.
  tzset();
}
