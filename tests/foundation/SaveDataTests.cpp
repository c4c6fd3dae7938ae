/*
 * Exercises the path of a profile from its fields and keyed values to text, through optional
 * processors, to a file beneath the data folder and back, once with a manager of a single profile
 * and once with a manager of many. The fixture puts a manager's settings in place as a JSON asset
 * and then asks for the instance, so tests configure managers purely through text. Starting again
 * restarts the application, which stands for quitting and launching anew. Errors that a test
 * provokes are collected from the driver by a fragment of their text and counted.
 */
#include "engine/content/Assets.h"
#include "engine/reflect/Register.h"
#include "engine/storage/Files.h"
#include "foundation/savedata/DataIOUtility.h"
#include "foundation/savedata/DataManager.h"
#include "foundation/savedata/KeyedPlayerPrefs.h"
#include "foundation/savedata/MultiDataManager.h"
#include "foundation/savedata/ProfileSerialisers.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Nimbrel::SaveData;
using namespace testing;

namespace SaveDataTests {

// Has a field of its own beside the inherited keyed values, so tests can cover both ways of
// storing a value.
struct HeroProfile : DataProfile {
  int level = 0;
  ENGINE_TYPE(HeroProfile);
};
ENGINE_REGISTER(HeroProfile, type) {
  type.Base<DataProfile>().Field("level", &HeroProfile::level);
}

// Lists members without outer braces, because Start supplies those. On saving the list runs from
// last to first: the text is compressed and then encrypted, so a reader decrypts before unzipping.
constexpr char PackedAndEncrypted[] =
    R"("processingBlock": {"processors": [{"type": "EncryptionProcessor"}, {"type": "CompressionProcessor", "compression": "Optimal"}]})";

class SaveData : public Test {
protected:
  // Restarting first ends the previous run, with its saving at quit, before the new manager is
  // built. The fields must hold at least one member, since a comma precedes them: "a": 1 for
  // DataManager gives {"type": "DataManager", "a": 1}.
  template <class Manager> Engine::Ref<Manager> Start(std::string_view fields) {
    driver.Restart();
    const std::string& name = TypeOf<Manager>().Name();
    Assets::Supply("settings/Nimbrel/SaveData/" + name + ".json", fmt::format(R"({{"type": "{}", {}}})", name, fields));
    return Manager::Instance();
  }
  // Holds for managers that keep the default subdirectory; "default" is the name under which
  // DataManager stores its one profile.
  std::filesystem::path File(std::string name = "default") const {
    return DataFolder() / "SaveData" / (name + ".data");
  }

  Testing::Driver driver;
};

// Pins the document to the byte: entries keep the order of writing, the type is a number from 0 to
// 3, and the value is text whatever its kind. Floats carry seven significant digits, so 123456789
// becomes 1.234568E+08.
TEST_F(SaveData, TheDocumentHasItsFixedForm) {
  DataProfile profile;
  profile.WriteKey("i", -3);
  profile.WriteKey("f", 123456789.f);
  profile.WriteKey("s", "text");
  profile.WriteKey("b", true);
  // The key holds an int, and a read of another kind gives the fallback instead of converting -3.
  EXPECT_EQ(profile.ReadKeyedFloat("i", 2.5f), 2.5f);
  EXPECT_EQ(DataIOUtility::EncodeProfile(profile),
            "\xEF\xBB\xBF"
            R"({"keyedData":[{"key":"i","type":0,"data":"-3"},{"key":"f","type":1,"data":"1.234568E+08"},)"
            R"({"key":"s","type":2,"data":"text"},{"key":"b","type":3,"data":"True"}]})");
}

TEST_F(SaveData, BadEntriesAreSkipped) {
  const auto profile = DataIOUtility::DecodeProfile(R"({"keyedData": [
    {"key": "a", "type": 0, "data": "x"}, {"key": "a", "type": 0, "data": "7"}, {"key": "a", "type": 0, "data": "8"},
    {"type": 2}, {"key": "u", "type": 9}, {"key": "b", "type": 3, "data": " TRUE "}, {"key": "s", "type": 2}]})",
                                                    TypeOf<DataProfile>());
  // The unreadable "x" does not claim the key, so 7 is stored and the later 8 is refused as the
  // duplicate.
  EXPECT_EQ(profile->ReadKeyedInt("a"), 7);
  EXPECT_TRUE(profile->ReadKeyedBool("b"));
  // An entry without data still exists, so the fallback is not used.
  EXPECT_EQ(profile->ReadKeyedString("s", "missing"), "");
  for (const char* problem : {"to an integer", "duplicate key", "null key", "unknown data type 9"})
    EXPECT_EQ(driver.TakeErrors(problem), 1) << problem;
  // A bad entry costs only itself, whereas blank text gives no profile and throws.
  EXPECT_THROW(DataIOUtility::DecodeProfile(" \n", TypeOf<DataProfile>()), ProfileSerialiserException);
}

// No key is read or written between loading and encoding, so the encoder must not count on an
// earlier access having prepared the keyed values. An authored entry may also give its type by
// name, "Int" for 0.
TEST_F(SaveData, WritingAnUntouchedProfileKeepsItsValues) {
  Assets::Supply("Authored.json",
                 R"({"type": "DataProfile", "keyedData": [{"key": "coins", "type": "Int", "data": "5"}]})");
  EXPECT_THAT(DataIOUtility::EncodeProfile(*Assets::Load<DataProfile>("Authored")), HasSubstr("coins"));
}

TEST_F(SaveData, AProfileIsSavedAtQuitInItsLayersAndOutlivesAFailedSave) {
  const auto hero = Start<DataManager>(PackedAndEncrypted)->GetProfile<HeroProfile>();
  hero->level = 3;
  hero->WriteKey("coins", 12);
  // Changes live in memory until a save; the restart inside the next Start is what writes the
  // file.
  EXPECT_FALSE(Files::Exists(File()));

  const auto manager = Start<DataManager>(PackedAndEncrypted);
  const std::string saved = Files::Read(File());
  // The two key texts are hashed to the sizes AES needs: SHA-256 gives a 32-byte key and MD5 a
  // 16-byte initialisation vector.
  EXPECT_THAT(Gunzip(AesDecrypt(saved, Sha256("GreenPlank"), Md5("OpenBoat"))), HasSubstr(R"("level":3)"));
  EXPECT_EQ(manager->GetProfile<HeroProfile>()->ReadKeyedInt("coins"), 12);

  const auto unpadded = std::make_shared<EncryptionProcessor>();
  // Without padding AES takes whole 16-byte blocks only, so a document of another length makes the
  // save fail. The null processor stays in the list for the later save that succeeds, which shows
  // that it is skipped.
  unpadded->SetPaddingMode(AesPadding::None);
  manager->ProcessingBlock()->SetProcessors({nullptr, unpadded});
  EXPECT_FALSE(manager->CloseProfile());
  EXPECT_EQ(driver.TakeErrors("unable to save the profile"), 2);
  // A failed save must leave the last good file untouched, byte for byte.
  EXPECT_EQ(Files::Read(File()), saved);

  unpadded->SetPaddingMode(AesPadding::Zeros);
  EXPECT_TRUE(manager->GetProfile()->SaveProfile());
  // With the profile closed, the level checked next has to come from the file just written with
  // the new processor list.
  manager->CloseProfile(false);
  EXPECT_EQ(manager->GetProfile<HeroProfile>()->level, 3);
}

// The two texts are overridden separately: with only the primary one set, the secondary still
// comes from the shipped defaults. A changed text applies from the next encoding, without
// rebuilding the block.
TEST_F(SaveData, AProcessorsOwnKeyTextsWinOverTheShippedOnes) {
  DataProfile profile;
  profile.WriteKey("coins", 3);
  const auto own = std::make_shared<EncryptionProcessor>();
  own->SetPrimaryKey("Lantern");
  DataProcessingBlock block;
  block.SetProcessors({own});
  const std::string plain = DataIOUtility::EncodeProfile(profile);
  EXPECT_EQ(AesDecrypt(DataIOUtility::EncodeProfile(profile, &block), Sha256("Lantern"), Md5("OpenBoat")), plain);
  own->SetSecondaryKey("");
  EXPECT_EQ(AesDecrypt(DataIOUtility::EncodeProfile(profile, &block), Sha256("Lantern"), Md5("")), plain);
}

// The processor is given no texts of its own, so it takes both from the supplied asset: the
// primary one for the key, the secondary one for the initialisation vector.
TEST_F(SaveData, TheShippedKeyTextsComeFromTheSettings) {
  Assets::Supply("settings/Nimbrel/SaveData/DefaultEncryption.json",
                 R"({"type": "EncryptionProcessor", "primaryKey": "Moss", "secondaryKey": "Reed"})");
  DataProfile profile;
  profile.WriteKey("coins", 3);
  DataProcessingBlock block;
  block.SetProcessors({std::make_shared<EncryptionProcessor>()});
  EXPECT_EQ(AesDecrypt(DataIOUtility::EncodeProfile(profile, &block), Sha256("Moss"), Md5("Reed")),
            DataIOUtility::EncodeProfile(profile));
}

TEST_F(SaveData, ADamagedFileGivesNoneAndAMissingOneTheDefault) {
  const auto manager = Start<DataManager>(R"("defaultDataProfile": {"type": "HeroProfile", "level": 9})");
  // Reports whether there was anything to delete, and no file exists yet.
  EXPECT_FALSE(manager->DeleteProfileData());
  Files::Write(File(), "{broken");
  // A damaged file gives null and an error, not the default, so its loss cannot pass for a fresh
  // start. Deleting the file clears the way for the default.
  EXPECT_FALSE(manager->GetProfile());
  EXPECT_EQ(driver.TakeErrors("is unable to load a profile of type 'DataProfile'"), 1);
  EXPECT_TRUE(manager->DeleteProfileData());
  // Raises the working profile from 9 to 10 while the configured default stays at 9, so the
  // manager must hand out a copy.
  ++manager->GetProfile<HeroProfile>()->level;
  EXPECT_EQ(manager->GetProfile<HeroProfile>()->level, 10);
  EXPECT_EQ(manager->DefaultDataProfile()->SharedAs<HeroProfile>()->level, 9);
}

TEST_F(SaveData, ManyProfilesFareSeparately) {
  const auto manager = Start<MultiDataManager>(
      R"("debugOverrideDataProfiles": [{"type": "HeroProfile", "profile": {"type": "HeroProfile", "level": 99}}])");
  EXPECT_EQ(manager->GetProfile<HeroProfile>("hero")->level, 99);
  const auto plain = manager->GetProfile("plain");
  // The name already belongs to a loaded plain profile, which is not replaced by one of the
  // requested type.
  EXPECT_THROW(manager->GetProfile<HeroProfile>("plain"), InvalidCastException);

  // A directory at the path of hero's file makes that one save fail. Plain is still saved and
  // closed, while hero stays loaded so that its values are not lost.
  std::filesystem::create_directories(File("hero"));
  EXPECT_FALSE(manager->CloseAllProfiles());
  EXPECT_EQ(driver.TakeErrors("the profile 'hero'"), 2);
  EXPECT_TRUE(manager->HasLoadedProfile("hero") && !manager->HasLoadedProfile("plain") &&
              manager->HasProfileData("plain"));
  // A profile kept by the caller after closing no longer belongs to a manager and cannot save
  // itself.
  EXPECT_FALSE(plain->IsManaged() || plain->SaveProfile());
  EXPECT_TRUE(manager->DeleteProfileData());
  EXPECT_FALSE(manager->DeleteProfileData());
  manager->SetSaveActiveOnDestroy(false);
}

TEST_F(SaveData, ProfilesSavedByNameOrByThemselvesComeBackAfterARestart) {
  auto manager = Start<MultiDataManager>(R"("defaultDataProfiles": [])");
  manager->GetProfile<HeroProfile>("first")->level = 4;
  manager->GetProfile<HeroProfile>("second")->level = 5;
  EXPECT_TRUE(manager->SaveAllProfiles());
  const auto second = manager->GetProfile<HeroProfile>("second");
  second->level = 6;
  EXPECT_TRUE(second->SaveProfile());
  EXPECT_FALSE(manager->SaveProfile("never opened") || manager->CloseProfile("never opened"));
  EXPECT_EQ(driver.TakeErrors("no active profile with this name"), 2);
  // Otherwise the restart could save the open profiles too, and the levels read below would not
  // prove that the explicit saves worked.
  manager->SetSaveActiveOnDestroy(false);

  manager = Start<MultiDataManager>(R"("defaultDataProfiles": [])");
  EXPECT_EQ(manager->GetProfile<HeroProfile>("first")->level, 4);
  EXPECT_EQ(manager->GetProfile<HeroProfile>("second")->level, 6);
  manager->SetSaveActiveOnDestroy(false);
}

// Names are refused if they step upwards with either kind of slash or give a whole path. From
// Saves/Slots, "../../x" would reach x.data in the data folder, and "Slots/../../../x" gets there
// too by first going one folder down.
TEST_F(SaveData, AProfileNameLeadsNowhereOutsideTheSaveFolder) {
  const auto manager = Start<MultiDataManager>(R"("dataStorageSubDirectory": "Saves/Slots/")");
  manager->SetSaveActiveOnDestroy(false);
  HeroProfile stored;
  stored.level = 7;
  const auto outside = DataFolder() / "x.data";
  DataIOUtility::SaveProfile(outside, stored);
  const std::string before = Files::Read(outside);
  manager->GetProfile<HeroProfile>("kept")->level = 3;

  // The whole path of the outside file, so that even a name taken as it is stays within the test's own folder.
  const std::string whole = (DataFolder() / "x").string();
  for (const std::string& name :
       {std::string("../../x"), whole, std::string("..\\..\\x"), std::string("Slots/../../../x")}) {
    EXPECT_EQ(manager->GetProfile<HeroProfile>(name), nullptr) << name;
    EXPECT_FALSE(manager->HasProfileData(name)) << name;
    // Loading and asking for data each report the refusal, hence two errors. SaveProfile looks
    // among the open profiles instead, so its error is a different one.
    EXPECT_EQ(driver.TakeErrors(fmt::format("refuses the profile '{}'", name)), 2) << name;
    EXPECT_FALSE(manager->SaveProfile(name));
    EXPECT_EQ(driver.TakeErrors("no active profile with this name"), 1);
  }
  // The ordinary name still saves inside the nested folder while the outside file keeps its
  // contents.
  EXPECT_TRUE(manager->SaveAllProfiles());
  EXPECT_EQ(Files::Read(outside), before);
  EXPECT_EQ(DataIOUtility::LoadProfile<HeroProfile>(DataFolder() / "Saves/Slots/kept.data")->level, 3);
}

TEST_F(SaveData, PlayerPrefsKeepEachKindAndOutliveARestart) {
  auto prefs = Nimbrel::Data::KeyedPlayerPrefs::Instance();
  prefs->WriteKey("i", -3);
  prefs->WriteKey("f", 2.5f);
  prefs->WriteKey("s", std::string("text"));
  prefs->WriteKey("b", true);
  driver.Restart();
  prefs = Nimbrel::Data::KeyedPlayerPrefs::Instance();
  EXPECT_EQ(prefs->ReadKeyedInt("i"), -3);
  EXPECT_EQ(prefs->ReadKeyedFloat("f"), 2.5f);
  EXPECT_EQ(prefs->ReadKeyedString("s"), "text");
  // A stored bool can also be read as an int, true being 1; profiles, in contrast, keep the kinds
  // apart.
  EXPECT_TRUE(prefs->ReadKeyedBool("b") && prefs->ReadKeyedInt("b") == 1);
  EXPECT_TRUE(prefs->DeleteKey("s"));
  EXPECT_FALSE(prefs->DeleteKey("s") || prefs->ContainsKey("s"));
  EXPECT_EQ(prefs->ReadKeyedString("s", "gone"), "gone");
  prefs->ClearKeys();
  EXPECT_FALSE(prefs->ContainsKey("i"));
}

} // namespace SaveDataTests
