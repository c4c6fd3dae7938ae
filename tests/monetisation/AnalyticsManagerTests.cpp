/*
 * Runs the analytics manager and the Android consent tracker inside a test driver and judges them
 * by what they leave behind: lines in the event file, errors in the log and the reported form
 * status. Where a consent answer matters, the test sets it in the application's options before the
 * call that needs it.
 */
#include "engine/base/Strings.h"
#include "engine/scene/Application.h"
#include "engine/storage/Files.h"
#include "monetisation/analytics/AnalyticsManager.h"
#include "monetisation/analytics/AndroidConsentTracker.h"
#include "sdk/consent/Consent.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Nimbrel::Analytics;
using testing::HasSubstr;

TEST(AnalyticsManager, EarlyEventsWaitInOrderAndOneWithoutParametersHoldsUpTheRest) {
  Testing::Driver driver;
  App().Settings().Options<Sdk::Consent::ConsentOptions>().answer = true;
  const auto sent = [&] {
    return Split(Files::Read(driver.DataFolder() / "analytics/mobile.jsonl"), '\n', EmptyPieces::Remove);
  };
  // Sent before the manager exists, so the call returns false and the event waits. The blank name
  // further down returns true at the same stage, yet no line for it turns up in the file.
  EXPECT_FALSE(AnalyticsManager::SendAnalyticEvent("first", {{"count", 5}, {"flag", false}, {"text", nullptr}}, All));
  AnalyticsManager::SendAnalyticEvent("bare", All);
  AnalyticsManager::SendAnalyticEvent("held", "count", 1, All);
  EXPECT_TRUE(AnalyticsManager::SendAnalyticEvent(" ", Firebase));

  driver.Spawn(R"({"StoreManager": {"setupStoreOnInit": false}, "AnalyticsManager": {}})");
  driver.WaitUntil(&AnalyticsManager::InitialisationComplete);
  // The count stays a number, while the flag is written as the text "False" and the null as "Param
  // not found".
  const auto first = HasSubstr(R"({"count":5,"flag":"False","text":"Param not found"})");
  EXPECT_THAT(sent(), testing::ElementsAre(first, HasSubstr("bare")));

  // Losing focus sends an event of its own. "held" stayed behind "bare" when the queue was
  // emptied, and is written after this new event rather than before it.
  App().SetFocused(false);
  EXPECT_THAT(sent(),
              testing::ElementsAre(first, HasSubstr("bare"), HasSubstr("appSessionSuspended"), HasSubstr("held")));
}

TEST(AnalyticsManager, AUserPropertyForAnAbsentPurchaseServiceIsLoggedWithoutItsValue) {
  Testing::Driver driver;
  AnalyticsManager::SetQonversionUserProperty(Sdk::Analytics::UserPropertyKey::AdjustAdId, "adid-5f3c9e");
  // The error names the property's key so that it can be found, while the identifier itself must
  // stay out of the log.
  EXPECT_EQ(driver.TakeErrors("set user properties (AdjustAdId)"), 1);
  EXPECT_EQ(driver.CountLogged("adid-5f3c9e"), 0);
}

TEST(AndroidConsentTracker, ShowsOneFormAtATimeAndIsFreeAgainAfterAnError) {
  using enum AndroidConsentTracker::RequestedFormStatusTypes;
  Testing::Driver driver;
  auto& options = App().Settings().Options<Sdk::Consent::ConsentOptions>();
  options.answer = true;
  // Kept as a running task instead of being awaited, so that the privacy click below arrives while
  // the consent form is still up.
  const Task<> update = AndroidConsentTracker::UpdateConsentManagementAsync();
  EXPECT_EQ(AndroidConsentTracker::RequestedFormStatus(), ShowingConsentForm);
  driver.Await(AndroidConsentTracker::OnPrivacySettingsClickedAsync());
  driver.Await(update);
  EXPECT_EQ(AndroidConsentTracker::RequestedFormStatus(), NothingShown);
  EXPECT_TRUE(AndroidConsentTracker::CanRequestAds());

  // Clears the consent gained above, which could otherwise let CanRequestAds return true despite
  // the failed update.
  AndroidConsentTracker::ResetConsent();
  options.updateError = Sdk::Consent::FormError{3, "offline"};
  driver.Await(AndroidConsentTracker::UpdateConsentManagementAsync());
  EXPECT_EQ(driver.TakeErrors("[Error 3] offline"), 1);
  EXPECT_FALSE(AndroidConsentTracker::CanRequestAds());
  // Reaching the privacy form shows that the failed update released the status. Had it stayed on
  // the consent form, this request would have been turned away.
  const Task<> privacy = AndroidConsentTracker::OnPrivacySettingsClickedAsync();
  EXPECT_EQ(AndroidConsentTracker::RequestedFormStatus(), ShowingPrivacyForm);
  driver.Await(privacy);
  EXPECT_EQ(AndroidConsentTracker::RequestedFormStatus(), NothingShown);
}

} // namespace
