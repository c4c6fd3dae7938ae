/*
 * Asks each simulated dialog on phones set to four languages and checks that none of a few English
 * phrases can be seen, and that declining answers false.
 */
#include "engine/platform/Platform.h"
#include "sdk/dialog/SimulatedDialog.h"
#include "support/Driver.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(SimulatedDialog, APhoneInAnotherLanguageShowsItsOwnScreensInThatLanguage) {
  for (const std::string language : {"fr", "de", "it", "es"}) {
    Testing::Driver driver(
        {.configure = [=](ApplicationSettings& settings) { settings.Options<PlatformOptions>().language = language; }});
    for (const std::string screen : {"SimulatedConsent", "SimulatedPurchase", "SimulatedInterstitial",
                                     "SimulatedRewardedAdvert", "SimulatedReview", "SimulatedSignIn"}) {
      // The answer comes only with a tap, so the task is kept and awaited after Decline; the
      // frames in between bring the dialog up.
      const Task<bool> answer = Sdk::SimulatedDialog::Ask(screen);
      driver.RunFrames();
      for (const char* english : {"SIMULATED", "stands in", "Close", "Buy"})
        EXPECT_FALSE(driver.Sees(english)) << language << ": " << screen << " shows " << english;
      driver.Tap(screen + "/Decline");
      EXPECT_FALSE(driver.Await(answer));
    }
  }
}

} // namespace
