/*
 * Works on real files in the driver's data folder: plain files first, then the preferences and the
 * secret store that are kept in them. Most tests follow one course: store something, harm or
 * replace a file on disk, restart the driver so that everything is read again, and check both the
 * values and the files set aside. The restart matters, since without it a value could come from
 * memory instead of from the disk.
 */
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
  // Writing makes the missing folders, so "taken" is now a folder, and a write to that same path
  // must fail.
  Files::Write(folder / "taken/file", "old");
  EXPECT_THROW(Files::Write(folder / "taken", "new"), IOException);
  // The list holds files only, so the folder "taken" does not appear, and neither may a remnant of
  // the failed write.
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
  // Going past the file size limit raises SIGXFSZ, which by default ends the process. Ignored, it
  // lets the write fail with an error instead.
  const auto signal = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered. The hard one stays, because a process without privileges could
  // not raise it again afterwards.
  const rlimit full{.rlim_cur = 10, .rlim_max = usual.rlim_max};
  setrlimit(RLIMIT_FSIZE, &full);
  EXPECT_THROW(Files::Write(file, std::string(1000, 'n')), IOException);
  // The limit holds for the whole process, so it is lifted right after the one write, before
  // anything else needs to write a file.
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, signal);
  // The old 100 bytes are untouched, although the new content broke off after 10 at most.
  EXPECT_EQ(Files::Read(file), std::string(100, 'o'));
  EXPECT_THAT(Files::List(DataFolder(), ".tmp"), IsEmpty());
}

TEST(Files, ANameFromOutsideCannotLeaveItsFolder) {
  // A lone dot is dropped from the path, while dots inside a name are ordinary characters.
  EXPECT_EQ(Files::Inside("/data", "a/./b..c"), "/data/a/b..c");
  EXPECT_EQ(Files::Child("/data", "..b"), "/data/..b");
  using namespace std::string_view_literals;
  // The literals are string views so that "a\0b" keeps all three characters; as a plain C string
  // it would end after the "a" and pass as a good name. "a/../b" is refused too, although it would
  // end up inside the folder.
  for (const std::string_view bad : {""sv, "."sv, ".."sv, "../x"sv, "a/../../x"sv, "a/../b"sv, "/etc/x"sv, "a\0b"sv}) {
    EXPECT_THROW(Files::Inside("/data", bad), ArgumentException) << bad;
    EXPECT_THROW(Files::Child("/data", bad), ArgumentException) << bad;
  }
  // Inside takes a path of several parts, Child exactly one name.
  EXPECT_EQ(Files::Inside("/data", "a/b"), "/data/a/b");
  EXPECT_THROW(Files::Child("/data", "a/b"), ArgumentException);
}

TEST(Preferences, KeepTheirKindsAcrossARestartAndSaveByThemselves) {
  Testing::Driver driver;
  Preferences::SetInt("count", 3);
  // No save is asked for; the file must be there after a second and a half.
  driver.RunFor(1.5);
  EXPECT_THAT(Files::Read(DataFolder() / "preferences.json"), HasSubstr("count"));
  Preferences::SetFloat("volume", 1);
  // JSON has no way to write NaN, and this value must not cost the others their place in the file.
  Preferences::SetFloat("broken", std::nanf(""));
  Preferences::SetString("name", "Zoë");
  // The values set just before the restart have had no time to be saved by the timer, so closing
  // must save them.
  driver.Restart();
  EXPECT_EQ(Preferences::GetInt("count"), 3);
  EXPECT_EQ(Preferences::GetFloat("volume"), 1);
  // A float of 1 must not come back as an int merely because it is a whole number; the wrong kind
  // yields the default.
  EXPECT_EQ(Preferences::GetInt("volume", 7), 7);
  EXPECT_EQ(Preferences::GetString("name"), "Zoë");
}

TEST(Preferences, ADamagedFileIsSetAsideWithoutLosingAnEarlierOne) {
  Testing::Driver driver;
  // One text is cut off, the other is sound JSON but not an object. Both count as damage, and the
  // second gets a number because the first name is taken.
  const std::pair<const char*, const char*> damages[] = {{"{\"count\": 3", "preferences.json.damaged"},
                                                         {"[1]", "preferences.json.damaged.2"}};
  for (const auto& [damaged, aside] : damages) {
    Files::Write(DataFolder() / "preferences.json", damaged);
    driver.Restart();
    // The 3 can still be read in the cut text, but nothing is salvaged from it.
    EXPECT_EQ(Preferences::GetInt("count", 7), 7);
  }
  // Checked only after both rounds, so the second could not have replaced the file set aside by
  // the first.
  for (const auto& [damaged, aside] : damages)
    EXPECT_EQ(Files::Read(DataFolder() / aside), damaged);
}

TEST(Preferences, AValueOfAnotherKindIsDroppedAlone) {
  Testing::Driver driver;
  // A bool and a list are kinds no preference has. They are dropped one by one with a log line,
  // while the file as a whole counts as sound and is not set aside.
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
  // The store is two pairs, each with its own data and key file, and all four must be closed to
  // the group and to others.
  for (const char* name : {"secrets.bin", "secrets.key", "secrets.copy.bin", "secrets.copy.key"}) {
    EXPECT_THAT(Files::Read(DataFolder() / name), Not(HasSubstr("sesame")));
    EXPECT_EQ(fs::status(DataFolder() / name).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  }
  driver.Restart();
  EXPECT_EQ(SecretStore::Get("token"), "open sesame");
  // A deleted secret must not return from the second pair either.
  EXPECT_FALSE(SecretStore::Get("old"));
}

/// Each damage a disk or a careless hand may do to one file of the store.
void Damage(const fs::path& file, int kind) {
  switch (kind) {
  // Keeps the first 20 bytes; the size is what tells this damage from the others later on.
  case 0: Files::Write(file, Files::Read(file).substr(0, 20)); break;
  case 1: Files::Write(file, std::string(48, 'x')); break;
  case 2: Files::Write(file, ""); break;
  default: Files::Delete(file);
  }
}

TEST(SecretStore, ADamagedFileOfOneCopyIsReadAroundFromTheOther) {
  Testing::Driver driver;
  SecretStore::Set("token", "open sesame");
  // The sixteen damages build on each other. Unless every restart mends the pair it read around,
  // the first harm to the second pair would find the first pair already broken, and the token
  // would be gone.
  for (const char* file : {"secrets.bin", "secrets.key", "secrets.copy.bin", "secrets.copy.key"})
    for (int kind = 0; kind < 4; ++kind) {
      Damage(DataFolder() / file, kind);
      driver.Restart();
      EXPECT_EQ(SecretStore::Get("token"), "open sesame") << file << ", damage " << kind;
      EXPECT_FALSE(SecretStore::WereLost());
    }
  // The last round deleted the key of the second pair, so the token can now come only from a
  // second pair that was written anew.
  Damage(DataFolder() / "secrets.bin", 1);
  driver.Restart();
  EXPECT_EQ(SecretStore::Get("token"), "open sesame") << "The copy read around was written anew.";
  EXPECT_EQ(Files::Read(DataFolder() / "secrets.bin.damaged").size(), 20u) << "The first damage is kept.";
  EXPECT_EQ(Files::Read(DataFolder() / "secrets.bin.damaged.2"), std::string(48, 'x'));
}

TEST(SecretStore, ACopyThatAChangeStoppedShortOfIsBroughtUpToDateBeforeItIsNeeded) {
  Testing::Driver driver;
  SecretStore::Set("token", "old");
  const std::string earlier = Files::Read(DataFolder() / "secrets.copy.bin");
  SecretStore::Set("token", "new");
  // The change ended after the first pair was written and before the second was.
  Files::Write(DataFolder() / "secrets.copy.bin", earlier);
  // The pairs disagree here, and both can be read. The start must take the newer one and bring the
  // other up to it.
  driver.Restart();
  EXPECT_EQ(SecretStore::Get("token"), "new");
  // With the first pair ruined, the answer comes from the second: "new" if the start above
  // refreshed it, "old" if not.
  Damage(DataFolder() / "secrets.bin", 1);
  driver.Restart();
  EXPECT_EQ(SecretStore::Get("token"), "new");
}

TEST(SecretStore, BothCopiesDamagedAreKeptAndTheLossLastsUntilThePlayerIsTold) {
  Testing::Driver driver;
  SecretStore::Set("token", "open sesame");
  Damage(DataFolder() / "secrets.bin", 1);
  // One file of each pair is enough, since neither half is of use without the other.
  Damage(DataFolder() / "secrets.copy.key", 0);
  // Read after the damage, so these are the very bytes that must turn up in the files set aside.
  // The second pair's data file is itself unharmed and is kept all the same.
  const std::string own = Files::Read(DataFolder() / "secrets.bin");
  const std::string copy = Files::Read(DataFolder() / "secrets.copy.bin");
  driver.Restart();
  EXPECT_FALSE(SecretStore::Get("token"));
  EXPECT_TRUE(SecretStore::WereLost());
  EXPECT_EQ(Files::Read(DataFolder() / "secrets.bin.damaged"), own);
  EXPECT_EQ(Files::Read(DataFolder() / "secrets.copy.bin.damaged"), copy);
  // The loss is remembered on disk: a restart alone does not clear it, only ForgetLoss does.
  driver.Restart();
  EXPECT_TRUE(SecretStore::WereLost()) << "Until the player has been told.";
  SecretStore::Set("token", "new");
  SecretStore::ForgetLoss();
  driver.Restart();
  EXPECT_FALSE(SecretStore::WereLost());
  EXPECT_EQ(SecretStore::Get("token"), "new");

  // A second loss keeps the files of the first as they were.
  Damage(DataFolder() / "secrets.bin", 2);
  Damage(DataFolder() / "secrets.copy.bin", 0);
  driver.Restart();
  EXPECT_TRUE(SecretStore::WereLost());
  EXPECT_EQ(Files::Read(DataFolder() / "secrets.bin.damaged"), own);
  EXPECT_EQ(Files::Read(DataFolder() / "secrets.copy.bin.damaged"), copy);
  // Even an empty file is kept, under the next free number.
  EXPECT_EQ(Files::Read(DataFolder() / "secrets.bin.damaged.2"), "");
  EXPECT_TRUE(Files::Exists(DataFolder() / "secrets.copy.bin.damaged.2"));
}
