/*
 * Checks when AdManager lets an advert play, how it handles the banner, and what AdIntegration
 * does with its id and token. The fixture's manager does not set itself up, so each test picks the
 * services and does its preparation first. The AdIntegration tests build their own driver, because
 * one of them needs a consent answer configured from the start. Expected errors are taken from the
 * log and in most places counted as part of the check.
 */
#include "engine/content/Assets.h"
#include "engine/storage/Preferences.h"
#include "monetisation/ads/AdIntegration.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/ads/AdsOverrides.h"
#include "monetisation/ads/NoAdsService.h"
#include "monetisation/analytics/AnalyticsDebugMenu.h"
#include "sdk/consent/Consent.h"
#include "sdk/mediation/Mediation.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Nimbrel::Ads;
using enum AdType;

class AdManagerTest : public testing::Test, public Testing::Driver {
protected:
  // Spawn may be called here because base classes, and with them the driver, are constructed
  // before members.
  const Ref<AdManager> ads = Spawn(R"({"AdManager": {"setupAdsOnInit": false}})")->GetComponent<AdManager>();
};

TEST_F(AdManagerTest, RefusesBeforeItsSetUpForAMaskAndAfterAServiceFailed) {
  struct Broken : NoAdsService {
    bool Initialise(const AdServiceSettings&) override { return false; }
  };
  // A service that fails leaves the manager as if it had not been set up, so the query after it
  // logs an error, and a later set-up with a working service still succeeds.
  EXPECT_FALSE(ads->SetupAdServicesAsync({}, {std::make_shared<Broken>()}).Result());
  EXPECT_FALSE(ads->IsAdAvailable(Interstitial, "", true));
  EXPECT_EQ(TakeErrors("Unable to initialise") + TakeErrors("hasn't been setup"), 2);

  EXPECT_TRUE(ads->SetupAdServicesAsync({}, {std::make_shared<NoAdsService>()}).Result());
  EXPECT_TRUE(ads->SetupAdServicesAsync().HadError());
  // Two types joined in one value are refused with an error, because the question is meant for a
  // single type. Offerwall is a single type, so it is merely unavailable and adds no error to the
  // count.
  EXPECT_FALSE(ads->IsAdAvailable(static_cast<AdType>(MaskOf(Interstitial) | MaskOf(Banner)), "", true));
  EXPECT_FALSE(ads->IsAdAvailable(Offerwall, "", true));
  EXPECT_EQ(TakeErrors("already active") + TakeErrors("with a mask"), 2);
}

TEST_F(AdManagerTest, ATypeWaitsOutItsBufferWhichSympathyOnlyLengthens) {
  // A rewarded video makes interstitials wait 3 seconds, and an interstitial makes its own kind
  // wait 9. Both periods are set before the services start.
  AdsOverrides::Instance()->SetSympatheticBufferPeriods(MaskOf(RewardedVideo), {{MaskOf(Interstitial), 3}});
  AdsOverrides::Instance()->SetAdBufferPeriod(MaskOf(Interstitial), 9);
  ads->SetupAdServicesAsync({}, {std::make_shared<NoAdsService>()});
  // The waits add up from call to call: 2.9 and then 0.2 more means 3.1 seconds after the advert.
  const auto allowedAfter = [&](double seconds) {
    RunFor(seconds);
    return ads->ShouldPlayAd(Interstitial, "");
  };

  ASSERT_TRUE(ads->ShowAd(RewardedVideo));
  EXPECT_FALSE(allowedAfter(2.9));
  EXPECT_TRUE(allowedAfter(0.2));
  ASSERT_TRUE(ads->ShowAd(Interstitial));
  // The video's 3 seconds run out well within the interstitial's 9 and must not cut them short, so
  // the answer is still no after 8.9.
  ASSERT_TRUE(ads->ShowAd(RewardedVideo));
  EXPECT_FALSE(allowedAfter(8.9));
  EXPECT_TRUE(allowedAfter(0.2));
}

TEST_F(AdManagerTest, TheBannerIsHiddenAndDestroyedUnderThePlacementThatMadeIt) {
  // Maps a placement to whether its banner is showing. Being a reference, it follows each change
  // made below.
  const auto& banners = Sdk::Mediation::Mediation::Instance().Banners();
  ads->SetupAdServicesAsync();
  ASSERT_TRUE(ads->SetBannerState(true, {}, "Hub"));
  EXPECT_TRUE(banners.at("Hub"));
  // Names no placement, so the manager has to remember that the banner was made under Hub.
  ASSERT_TRUE(ads->SetBannerState(false));
  EXPECT_FALSE(banners.at("Hub"));
  ads->CloseAdServices();
  EXPECT_TRUE(banners.empty());
}

TEST_F(AdManagerTest, AUsabilityTestBlocksOnlyWhileItsOwnerLives) {
  ads->SetupAdServicesAsync({}, {std::make_shared<NoAdsService>()});
  auto owner = std::make_shared<Object>();
  // The manager gets a plain pointer, which does not keep the owner alive, so the reset below
  // really ends it and the test attached to it must then be ignored.
  ads->OnExternalTestAdUsability.emplace_back(owner.get(), [](AdType, const std::string&) { return false; });
  EXPECT_FALSE(ads->CanPlayAd(RewardedVideo, "", false));
  owner.reset();
  EXPECT_TRUE(ads->CanPlayAd(RewardedVideo, "", false));
}

TEST(AdIntegration, TheDevicesAttributionIdIsStoredOnceAndPassedOn) {
  Testing::Driver driver({.configure = [](ApplicationSettings& settings) {
    settings.Options<Sdk::Consent::ConsentOptions>().answer = true;
  }});
  // An empty id, as a session report without one leaves it, counts as none.
  Preferences::SetString("AdjustAdid", "");
  for (int run = 0; run < 2; ++run) {
    // The attribution starts only once the player has consented.
    driver.Await(Sdk::Consent::Update());
    driver.Await(Sdk::Consent::LoadAndShowConsentFormIfRequired());
    Kivo4::AdIntegration::Instance().Init();
    // A second Init in the same run must not pass the id on again, which is why exactly one
    // analytics error is expected below.
    Kivo4::AdIntegration::Instance().Init();
    driver.RunFor(1);
    EXPECT_FALSE(Kivo4::AdIntegration::GetAdjustAdid().empty());
    EXPECT_EQ(Nimbrel::Analytics::AnalyticsDebugMenu::Values().AdjustAdID, Kivo4::AdIntegration::GetAdjustAdid());
    EXPECT_EQ(driver.TakeErrors("AnalyticsManager has not been initialised"), 1) << "without the analytics service";
    driver.Restart();
  }
  // Each part has three digits of room: 1 * 1000000 + 2 * 1000 + 3 gives 1002003. Missing parts
  // count as zero and spaces around the text are ignored, while a fourth part throws.
  for (const auto& [text, version] : std::map<std::string, int>{{"1.2.3", 1002003}, {" 4 ", 4000000}, {"0.10", 10000}})
    EXPECT_EQ(Kivo4::AdIntegration::GetVersion(text), version) << text;
  EXPECT_THROW(Kivo4::AdIntegration::GetVersion("1.2.3.4"), InvalidOperationException);
}

TEST(AdIntegration, TakesItsTokenFromTheSettingsAndNeverLogsIt) {
  Testing::Driver driver;
  // Has to be supplied before Init, which reads the token from these settings. The token must
  // reach the debug menu's values, yet not appear in any logged line.
  Assets::Supply("settings/Nimbrel/Ads/AdsOverrides.json",
                 R"({"type": "AdsOverrides", "adjustAppToken": "token-of-the-settings"})");
  Kivo4::AdIntegration::Instance().Init();
  driver.RunFor(1);
  EXPECT_EQ(Nimbrel::Analytics::AnalyticsDebugMenu::Values().AdjustAppToken, "token-of-the-settings");
  EXPECT_EQ(driver.CountLogged("token-of-the-settings"), 0);
  driver.TakeErrors("AnalyticsManager has not been initialised");
}

} // namespace
