#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SecretStore.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

using namespace Engine;
using namespace testing;
namespace fs = std::filesystem;

TEST(Files, AFailedWriteLeavesNothingBehind) {
  Testing::Driver driver;
  const auto folder = DataFolder() / "new";
  Files::Write(folder / "taken/file", "old");
  EXPECT_THROW(Files::Write(folder / "taken", "new"), IOException);
  EXPECT_THAT(Files::List(folder), IsEmpty());
  EXPECT_EQ(Files::Read(folder / "taken/file"), "old");
  EXPECT_THROW(Files::Read(folder / "missing"), FileNotFoundException);
  EXPECT_THROW(Files::RequireWritableFolder(folder / "taken/file/below"), IOException);
}

TEST(Files, AWriteCutShortKeepsTheOldFile) {
  Testing::Driver driver;
  const auto file = DataFolder() / "save";
  Files::Write(file, std::string(100, 'o'));
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const auto signal = std::signal(SIGXFSZ, SIG_IGN);
  const rlimit full{.rlim_cur = 10, .rlim_max = usual.rlim_max};
  setrlimit(RLIMIT_FSIZE, &full);
  EXPECT_THROW(Files::Write(file, std::string(1000, 'n')), IOException);
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, signal);
  EXPECT_EQ(Files::Read(file), std::string(100, 'o'));
  EXPECT_THAT(Files::List(DataFolder(), ".tmp"), IsEmpty());
}

TEST(Files, ANameFromOutsideCannotLeaveItsFolder) {
  EXPECT_EQ(Files::Inside("/data", "a/./b..c"), "/data/a/b..c");
  EXPECT_EQ(Files::Child("/data", "..b"), "/data/..b");
  using namespace std::string_view_literals;
  for (const std::string_view bad : {""sv, "."sv, ".."sv, "../x"sv, "a/../../x"sv, "a/../b"sv, "/etc/x"sv, "a\0b"sv}) {
    EXPECT_THROW(Files::Inside("/data", bad), ArgumentException) << bad;
    EXPECT_THROW(Files::Child("/data", bad), ArgumentException) << bad;
  }
  EXPECT_EQ(Files::Inside("/data", "a/b"), "/data/a/b");
  EXPECT_THROW(Files::Child("/data", "a/b"), ArgumentException);
}

TEST(Preferences, KeepTheirKindsAcrossARestartAndSaveByThemselves) {
  Testing::Driver driver;
  Preferences::SetInt("count", 3);
  driver.RunFor(1.5);
  EXPECT_THAT(Files::Read(DataFolder() / "preferences.json"), HasSubstr("count"));
  Preferences::SetFloat("volume", 1);
  Preferences::SetFloat("broken", std::nanf(""));
  Preferences::SetString("name", "Zoë");
  driver.Restart();
  EXPECT_EQ(Preferences::GetInt("count"), 3);
  EXPECT_EQ(Preferences::GetFloat("volume"), 1);
  EXPECT_EQ(Preferences::GetInt("volume", 7), 7);
  EXPECT_EQ(Preferences::GetString("name"), "Zoë");
}

TEST(Preferences, ADamagedFileIsSetAside) {
  Testing::Driver driver;
  for (const char* damaged : {"{\"count\": 3", "[1]"}) {
    Files::Write(DataFolder() / "preferences.json", damaged);
    driver.Restart();
    EXPECT_EQ(Preferences::GetInt("count", 7), 7);
    EXPECT_EQ(Files::Read(DataFolder() / "preferences.json.damaged"), damaged);
  }
}

TEST(Preferences, AValueOfAnotherKindIsDroppedAlone) {
  Testing::Driver driver;
  Files::Write(DataFolder() / "preferences.json",
               R"({"count": 3, "MusicVolume": true, "list": [], "name": "Zoë", "volume": 0.5})");
  driver.Restart();
  EXPECT_EQ(Preferences::GetInt("count"), 3);
  EXPECT_EQ(Preferences::GetString("name"), "Zoë");
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
  EXPECT_FALSE(Preferences::HasKey("MusicVolume") || Preferences::HasKey("list"));
  EXPECT_EQ(driver.CountLogged("Dropped the preference MusicVolume"), 1);
  EXPECT_FALSE(Files::Exists(DataFolder() / "preferences.json.damaged"));
}

TEST(SecretStore, KeepsSecretsUnreadableToOthers) {
  Testing::Driver driver;
  SecretStore::Set("token", "open sesame");
  SecretStore::Set("old", "x");
  SecretStore::Delete("old");
  for (const char* name : {"secrets.bin", "secrets.key"}) {
    EXPECT_THAT(Files::Read(DataFolder() / name), Not(HasSubstr("sesame")));
    EXPECT_EQ(fs::status(DataFolder() / name).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  }
  driver.Restart();
  EXPECT_EQ(SecretStore::Get("token"), "open sesame");
  EXPECT_FALSE(SecretStore::Get("old"));

  Files::Write(DataFolder() / "secrets.bin", "short");
  driver.Restart();
  EXPECT_FALSE(SecretStore::Get("token"));
  EXPECT_TRUE(Files::Exists(DataFolder() / "secrets.bin.damaged"));
}
