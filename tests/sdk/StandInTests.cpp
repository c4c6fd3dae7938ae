/*
 * Checks that notification channels stay unique by id in the order they were first registered, and
 * that the crash reporter drops its oldest breadcrumbs beyond a fixed number.
 */
#include "sdk/crashreporting/CrashReporter.h"
#include "sdk/notifications/NotificationCenter.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Sdk;

TEST(NotificationCenter, AChannelRegisteredAgainIsStillOne) {
  const Testing::Driver driver;
  for (int reload = 0; reload < 3; ++reload)
    Notifications::NotificationCenter::RegisterNotificationChannel({.Id = "local", .Name = "Local channel"});
  Notifications::NotificationCenter::RegisterNotificationChannel({.Id = "other"});
  EXPECT_THAT(Notifications::NotificationCenter::Channels(), testing::ElementsAre("local", "other"));
}

TEST(CrashReporter, KeepsOnlyTheLatestBreadcrumbs) {
  const Testing::Driver driver;
  // Three times the limit is left, so most must go. With a limit of 4, steps 0 to 11 are left and
  // 8 to 11 kept: the front is 12 - 4 and the back 12 - 1.
  const std::size_t left = CrashReporting::CrashReporter::MaxBreadcrumbs * 3;
  for (std::size_t step = 0; step < left; ++step)
    CrashReporting::CrashReporter::LeaveBreadcrumb(std::to_string(step));
  const auto& kept = CrashReporting::CrashReporter::Breadcrumbs();
  ASSERT_EQ(kept.size(), CrashReporting::CrashReporter::MaxBreadcrumbs);
  EXPECT_EQ(kept.front(), std::to_string(left - kept.size()));
  EXPECT_EQ(kept.back(), std::to_string(left - 1));
}

} // namespace
