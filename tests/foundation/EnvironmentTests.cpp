/*
 * Checks platform masks, build settings and developer status against the inputs that decide them.
 * Settings are supplied as asset text, first missing, then broken, then valid, to show that a
 * failed load is not remembered. The developer tests feed lists of identifiers to a manager with
 * static state and watch whether its status switches on.
 */
#include "engine/content/Assets.h"
#include "foundation/developer/DeveloperStatusManager.h"
#include "foundation/environment/EnvironmentSettings.h"
#include "foundation/environment/PlatformFlags.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

#include <locale>

using namespace Engine;
using namespace Nimbrel::DeveloperStatus;
using Nimbrel::Environment::EnvironmentSettings;
using Nimbrel::Management::PlatformFlags;

namespace {

TEST(PlatformFlags, StoredMasksKeepTheirMeaning) {
  EXPECT_EQ(PlatformFlags(RuntimePlatform::Android), 32);
  // Each name adds its own bit, so the list gives 16 + 256 = 272.
  EXPECT_EQ(FromJsonText<PlatformFlags>(R"(["IOS", "WebGL"])"), 16 + 256);
  EXPECT_EQ(PlatformFlags(-1).ToString(), "Everything");
  // Even with every bit set, a platform value that has no flag is not matched.
  EXPECT_FALSE(PlatformFlags(-1).HasFlag(RuntimePlatform{40}));

  Testing::Driver driver;
  EXPECT_FALSE(driver.Spawn(R"({"name": "A", "DestroyForPlatforms": {"destroyOnPlatforms": 32, "debugEnable": true}})")
                   ->ActiveSelf());
  EXPECT_TRUE(driver.Spawn(R"({"name": "B", "DestroyForPlatforms": {"destroyOnPlatforms": "IOS"}})")->ActiveSelf());
}

TEST(EnvironmentSettings, AreTriedAgainUntilTheyLoad) {
  Testing::Driver driver;
  EXPECT_EQ(EnvironmentSettings::GetVariable("n", 5), 5);
  EXPECT_EQ(driver.TakeErrors("Failed to find the build resource file"), 1);
  Assets::Supply("settings/Nimbrel/EnvironmentSettings.bytes", "{");
  EXPECT_FALSE(EnvironmentSettings::HasVariable("n"));
  EXPECT_EQ(driver.TakeErrors("Failed to parse the build resource file"), 1);

  // The key "n" appears twice and the later entry wins, so 12 is read below.
  Assets::Supply("settings/Nimbrel/EnvironmentSettings.bytes", R"({"name": "dev", "variables":
    [{"key": "n", "value": "1"}, {"key": "n", "value": "12"}, {"key": "f", "value": "1.5"},
    {"key": "comma", "value": "1,5"}]})");
  EXPECT_FALSE(EnvironmentSettings::Name());
  {
    // A device whose numbers are written with a decimal comma reads the build's numbers as every other does.
    struct DecimalComma : std::numpunct<char> {
      char do_decimal_point() const override { return ','; }
      char do_thousands_sep() const override { return '.'; }
      std::string do_grouping() const override { return "\3"; }
    };
    // The locale owns the facet and deletes it. The locale is global to the process, so the old
    // one has to be put back before other tests run.
    const std::locale usual = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    EXPECT_EQ(EnvironmentSettings::GetVariable<int>("n"), 12);
    EXPECT_EQ(EnvironmentSettings::GetVariable<float>("f"), 1.5f);
    EXPECT_EQ(EnvironmentSettings::GetVariable<double>("f"), 1.5);
    // "1,5" is not a number in the build's format, even under this locale, so the fallback is
    // returned.
    EXPECT_EQ(EnvironmentSettings::GetVariable<float>("comma", -1), -1);
    // The fallback is an int, which makes this a lookup of an int; "1.5" does not parse as one and
    // gives -1.
    EXPECT_EQ(EnvironmentSettings::GetVariable("f", -1), -1);
    std::locale::global(usual);
  }

  // Environment names are compared with their case: "Dev" does not match "dev", so only the second
  // object is destroyed.
  const auto kept = driver.Spawn(R"({"name": "A", "DestroyForEnvironment": {"destroyForEnvironments": ["Dev"]}})");
  const auto gone = driver.Spawn(R"({"name": "B", "DestroyForEnvironment": {"destroyForEnvironments": ["x", "dev"]}})");
  driver.RunFrames();
  EXPECT_TRUE(kept && !gone);
}

TEST(DeveloperStatus, OnlyThisDevicesExactIdentifierGivesIt) {
  Testing::Driver driver;
  App().Settings().Options<PlatformOptions>().deviceIdentifier = "device";
  int activations = 0;
  DeveloperStatusManager::OnStatusActivated() += [&] { ++activations; };
  const RemoteDeveloperStatusInfo listed{{"other", "device"}, {{" ", "value"}}};
  // None of these gives the status: an empty list, an identifier that differs only in case, and a
  // matching list passed with true and a null last argument.
  DeveloperStatusManager::ProcessStatus({});
  DeveloperStatusManager::ProcessStatus(RemoteDeveloperStatusInfo{{"", "DEVICE"}});
  DeveloperStatusManager::ProcessStatus(listed, {}, true, nullptr);
  EXPECT_FALSE(DeveloperStatusManager::HasStatus());

  DeveloperStatusManager::ProcessStatus(listed);
  // Repeating the list neither activates the status again nor logs the blank key a second time.
  DeveloperStatusManager::ProcessStatus(listed);
  EXPECT_TRUE(DeveloperStatusManager::HasStatus());
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(driver.CountLogged("[Nimbrel.DeveloperStatus.DeveloperProperty] Key should not be empty."), 1);
}

TEST(DeveloperStatus, ADialogDecidesAndMayBeAskedAgain) {
  struct Dialog : IDeveloperStatusDialogProvider {
    void DisplayDialog(Delegate<void(bool)> onDialogCompleted) override { answer = onDialogCompleted; }
    Delegate<void(bool)> answer;
  };
  Testing::Driver driver;
  const auto dialog = std::make_shared<Dialog>();
  const DeveloperStatusProcessorSettings settings{.AdditionalIds = {"extra"}, .DialogProvider = dialog};
  // The refusal in the first round must not be remembered, or the second round would not reach the
  // dialog.
  for (const bool accept : {false, true}) {
    DeveloperStatusManager::ProcessStatus(RemoteDeveloperStatusInfo{{"extra"}}, settings);
    EXPECT_FALSE(DeveloperStatusManager::HasStatus());
    // Taking the stored answer out means that the second round can pass only if the dialog is
    // displayed again.
    std::exchange(dialog->answer, {})(accept);
    EXPECT_EQ(DeveloperStatusManager::HasStatus(), accept);
  }
}

} // namespace
