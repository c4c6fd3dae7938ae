/*
 * Drives the local server adapter through accounts, inventory, user data, title data and scripts,
 * and checks the files it leaves on disk. The fixture builds a server from a small catalogue, and
 * tests of stored data log in first, because file names are resolved inside the active account's
 * folder. The driver runs the tasks, which are either awaited for their result or waited on for
 * their error text. Two tests log in as someone else and back to make the server read an account
 * from disk again.
 */
#include "backend/local/FileUtilities.h"
#include "backend/local/LocalProxyScripts.h"
#include "backend/local/LocalServerAdapter.h"
#include "backend/local/LocalServerData.h"
#include "engine/content/Assets.h"
#include "engine/storage/Files.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace Engine;
using namespace Nimbrel::LocalServer;
using Kivo4::UserDataStorageType;
using testing::HasSubstr;

class LocalBackEnd : public testing::Test {
protected:
  // The tests pick items by position: catalog[0] is a pea at 10 CN, catalog[1] a pod that doesn't
  // stack and brings 2 peas, and catalog[2] a sack. The sack holds a hole and the hole holds a
  // sack, which gives the tests a bundle that contains itself.
  LocalBackEnd() {
    Assets::Supply("SampleLocalServer.json", R"({
      "type": "LocalServerData", "localProxyScripts": {}, "localTitleData": {"serverSettings": {}},
      "catalogVersions": [{"Version": "1", "Items": [
        {"itemId": "pea", "virtualCurrencyPrices": [{"CurrencyCode": "CN", "Cost": 10}]},
        {"itemId": "pod", "stacks": false, "bundleItems": [{"Id": "pea", "Quantity": 2}]},
        {"itemId": "sack", "bundleItems": [{"Id": "pea", "Quantity": 1}, {"Id": "hole", "Quantity": 1}],
         "virtualCurrencyPrices": [{"CurrencyCode": "CN", "Cost": 1}]},
        {"itemId": "hole", "bundleItems": [{"Id": "sack", "Quantity": 1}]}]}]})");
    const auto data = Assets::Load<Kivo4::LocalServerData>("SampleLocalServer");
    catalog = data->CatalogItems().at("1");
    server =
        std::make_shared<LocalServerAdapter>(data->CatalogItems(), data->TitleData(), data->LocalProxyScripts(), 0.1f);
  }

  void LogIn(const std::string& id) { driver.Await(server->Authentication().LoginAnonymous(id, false)); }
  Task<Json> Run(const std::string& function, std::string_view arguments) {
    return server->ServerScript().ExecuteFunctionAsync(function, ParseJson(arguments));
  }
  // Waits for the task without awaiting it, so that a failure is read as text instead of being
  // thrown into the test.
  std::string FailureOf(const TaskBase& task) {
    driver.WaitUntil([&task] { return task.IsDone(); });
    return task.GetError().Message();
  }
  // Puts the whole inventory into one line, such as "5 coins, 6 pea, 1 pod, 1 pod", so that one
  // comparison covers the balance, the counts, the order and whether items were stacked.
  std::string Holdings() {
    const auto inventory = driver.Await(server->Inventory().GetInventoryAsync());
    std::string text = fmt::format("{} coins", inventory->Balance("CN"));
    for (const auto& item : inventory->Items())
      text += fmt::format(", {} {}", item->Count(), item->ItemId());
    return text;
  }

  Testing::Driver driver;
  LocalCatalog catalog;
  std::shared_ptr<LocalServerAdapter> server;
};

// Reading the list must succeed although two of its items are faulty. The error belongs to the
// getter of the bad part, so one bad field doesn't keep the rest of the catalogue from loading.
TEST_F(LocalBackEnd, ACatalogueItemShowsWhatIsWrongWithItWhenThatPartIsRead) {
  const auto items = FromJsonText<LocalCatalog>(R"([
    {"itemId": "lamp", "usagePeriodSeconds": 90, "supportedVersions": "1.2-2.0",
     "customData": [{"Key": "bean_power", "Value": "\"Glow\""}, {"Key": "uses", "Value": "3"}]},
    {"itemId": "twin", "consumable": false, "customData": [{"Key": "a", "Value": "1"}, {"Key": "a", "Value": "2"}],
     "virtualCurrencyPrices": [{"CurrencyCode": "CN", "Cost": 1}, {"CurrencyCode": "CN", "Cost": 2}]},
    {"customData": [{"Key": "a", "Value": "{broken"}]}])");
  const LocalCatalogItem &lamp = *items[0], &twin = *items[1], &blank = *items[2];
  // Custom values are JSON held in strings, so the quoted "Glow" comes out as a text and "3" as a
  // number.
  EXPECT_EQ(lamp.CustomData(), ParseJson(R"({"bean_power": "Glow", "uses": 3})"));
  EXPECT_EQ(lamp.UsagePeriod(), TimeSpan::FromSeconds(90));
  EXPECT_TRUE(lamp.SupportedVersions().IsSupported(Kivo4::Version("1.5"), false));
  // The upper end of "1.2-2.0" is not part of the range, while 1.5 lies within it.
  EXPECT_FALSE(lamp.SupportedVersions().IsSupported(Kivo4::Version("2.0"), false));

  EXPECT_EQ(twin.UsagePeriod(), std::nullopt);
  // A repeated key or currency is an error; neither the first nor the last entry wins.
  EXPECT_THROW(twin.CustomData(), ArgumentException);
  EXPECT_THROW(twin.VirtualCurrencyPrices(), ArgumentException);
  EXPECT_THROW(twin.SupportedVersions(), InvalidOperationException);
  EXPECT_THROW(blank.ItemId(), InvalidOperationException);
  EXPECT_ANY_THROW(blank.CustomData());
}

TEST_F(LocalBackEnd, AccountsAreFoldersThatOnlyTheRightDetailsOpen) {
  // Fixed results pin the hash, so a change to its arithmetic fails here even if it still tells
  // the two texts apart.
  EXPECT_EQ(LocalAuthenticationAdapter::GetStableHashCode(""), 371857150u);
  EXPECT_EQ(LocalAuthenticationAdapter::GetStableHashCode("abc"), 1099313834u);
  EXPECT_THROW(server->Inventory(), InvalidOperationException);

  auto& accounts = server->Authentication();
  const CancellationSource changedMind;
  // Cancelled before the driver has run it, this registration must leave no account behind.
  // Otherwise the next one, with the same address, would be refused as already existing instead of
  // reporting a new user.
  const auto abandoned = accounts.RegisterAsync("a@b", "early", changedMind.Token());
  changedMind.Cancel();
  const auto user = driver.Await(accounts.RegisterAsync("a@b", "secret"));
  EXPECT_TRUE(abandoned.IsCancelled());
  EXPECT_TRUE(user->NewlyCreated());

  EXPECT_EQ(FailureOf(accounts.RegisterAsync("a@b", "other")), "User already exists with this email");
  EXPECT_EQ(FailureOf(accounts.LoginAsync("a@b", "other")), "Invalid login details");
  EXPECT_NE(FailureOf(accounts.LoginAnonymous("../outside", false)), "");
  // The refused attempts above must not have logged the current user out or replaced them.
  EXPECT_EQ(accounts.ActiveUser(), user);
  EXPECT_FALSE(driver.Await(accounts.LoginAsync("a@b", "secret"))->NewlyCreated());

  // Initialise ends with a different user active from the one registered above.
  driver.Await(server->Initialise());
  EXPECT_NE(accounts.ActiveUser()->UserMasterId(), user->UserMasterId());
}

TEST_F(LocalBackEnd, AnAccountIsOneFolderAndItsFilesStayInIt) {
  using namespace std::string_view_literals;
  // None of these names a single folder directly inside the save folder: they are empty, point at
  // the folder itself or its parent, go deeper, or start from the root. The sv suffix keeps all
  // three characters of "a\0b", which a plain C string would cut to "a".
  for (const std::string_view id : {""sv, "."sv, ".."sv, "a/b"sv, "../ann"sv, "/ann"sv, "ann/.."sv, "a\0b"sv}) {
    EXPECT_NE(FailureOf(server->Authentication().LoginAnonymous(std::string(id), false)), "") << id;
    EXPECT_FALSE(server->Authentication().IsLoggedIn()) << id;
  }
  // Both "a/b" and a cut "a\0b" would have created this folder.
  EXPECT_FALSE(std::filesystem::exists(FileUtilities::SaveFolder() / "a"));

  // Dots alone don't make a name bad: this one is an ordinary folder name and must be accepted.
  LogIn("..ann.");
  // A file name may contain a slash, as "x/y" does below, but not a parent step, a leading slash
  // or a zero character, and it may not be empty. Saving throws, loading finds nothing, and the
  // user data task fails.
  for (const std::string_view name : {"x/../y"sv, "../y"sv, "/y"sv, "x/.."sv, "a\0b"sv, ""sv}) {
    EXPECT_THROW(FileUtilities::SaveFile(std::string(name), "text"), ArgumentException) << name;
    EXPECT_EQ(FileUtilities::LoadFile(std::string(name)), std::nullopt) << name;
    EXPECT_NE(FailureOf(server->UserData().SaveRawAsync(std::string(name), "", UserDataStorageType::Medium)), "")
        << name;
  }
  EXPECT_THAT(Files::ListFolders(FileUtilities::SaveFolder()),
              testing::ElementsAre(FileUtilities::SaveFolder() / "..ann."));
  FileUtilities::SaveFile("x/y", "kept");
  EXPECT_EQ(Files::Read(FileUtilities::SaveFolder() / "..ann./x/y"), "kept");
}

// The sums: 25 coins less 2 peas at 10 leave 5. The 2 bought peas and the 2 in each of 2 pods make
// 6. The pods don't stack, so they are listed as two entries of 1.
TEST_F(LocalBackEnd, GrantsAndPurchasesAreThereAfterTheNextLogin) {
  LogIn("ann");
  auto& inventory = server->Inventory();
  driver.Await(inventory.GrantVirtualCurrencyAsync("CN", 25));
  driver.Await(Run("Store-PurchaseItem", R"({"itemId": "pea", "currencyCode": "CN", "amount": 2})"));
  const auto pod = driver.Await(inventory.GrantItemAsync(catalog[1], 2))->Items().at(1);
  driver.Await(inventory.SetItemCustomDataAsync(pod, "ripe", Json(true)));
  driver.Await(inventory.SetItemCustomDataAsync(pod, "spare", Json(1)));
  driver.Await(inventory.DeleteItemCustomDataAsync(pod, "spare"));

  // Bob's empty holdings show that accounts are separate, and his login makes Ann's next one read
  // her files again.
  LogIn("bob");
  EXPECT_EQ(Holdings(), "0 coins");
  LogIn("ann");
  EXPECT_EQ(Holdings(), "5 coins, 6 pea, 1 pod, 1 pod");
  EXPECT_EQ(inventory.ParseInventory({})->Items().at(1)->CustomData(), Json({{"ripe", true}}));
  // This object dates from before Ann logged in again and no longer counts as one of her items.
  // The script below names the same pod by its instance id, which still finds it.
  EXPECT_EQ(FailureOf(inventory.RevokeItemAsync(pod, 1)), "User does not own this inventory item");

  driver.Await(Run("RevokeItems", R"({"items": [{"count": 1, "itemInstanceId": ")" + pod->ItemInstanceId() + "\"}]}"));
  EXPECT_EQ(Holdings(), "5 coins, 6 pea, 1 pod");
}

// After all the refusals the holdings must still be the 19 coins and 1 pea granted at the start,
// so a change has to be checked as a whole before any part of it is applied.
TEST_F(LocalBackEnd, AFailedChangeChangesNothing) {
  LogIn("ann");
  auto& inventory = server->Inventory();
  driver.Await(inventory.GrantVirtualCurrencyAsync("CN", 19));
  const auto pea = driver.Await(inventory.GrantItemAsync(catalog[0], 1))->Items().at(0);

  EXPECT_EQ(FailureOf(inventory.PurchaseItemAsync(catalog[0], "CN", 2)),
            "User cannot afford item pea, has 19 CN, but requires 20");
  // In 32 bits this would cost 4 coins.
  EXPECT_THAT(FailureOf(inventory.PurchaseItemAsync(catalog[0], "CN", 429'496'730)), HasSubstr("cannot afford"));
  EXPECT_THAT(FailureOf(inventory.PurchaseItemAsync(catalog[0], "GM", 1)), HasSubstr("currency code: GM"));
  // The sack costs 1 coin and Ann has 19, so the refusal comes from the bundle and not from the
  // price.
  EXPECT_THAT(FailureOf(inventory.PurchaseItemAsync(catalog[2], "CN", 1)), HasSubstr("contains itself"));
  // Each entry alone could be met by the single pea. They have to be counted together, and the
  // first must not be taken before the second is refused.
  EXPECT_THAT(FailureOf(inventory.RevokeItemsAsync({{1, pea}, {1, pea}})), HasSubstr("does not own"));
  EXPECT_EQ(Holdings(), "19 coins, 1 pea");
}

// An account whose inventory can't be parsed fails to log in, and later changes are refused as
// well. Saving an empty or partial inventory over the file would destroy what might still be
// recovered from it.
TEST_F(LocalBackEnd, ADamagedInventoryIsNeverSavedOver) {
  LogIn("ann");
  const auto file = FileUtilities::GetFilenamePath("Inventory.json");
  Files::Write(file, "{\"items\": [");
  // Moves away from Ann, so that her next login has to read the damaged file.
  LogIn("bob");

  EXPECT_THROW(LogIn("ann"), JsonException);
  EXPECT_THAT(FailureOf(server->Inventory().GrantVirtualCurrencyAsync("CN", 1)), HasSubstr("could not be loaded"));
  EXPECT_EQ(Files::Read(file), "{\"items\": [");
}

TEST_F(LocalBackEnd, AWriteCutShortKeepsTheOldRecordAndLeavesNoOtherAmongThem) {
  LogIn("ann");
  const std::string old(100, 'o');
  FileUtilities::SaveFile("UserData/Medium/Core", old);
  // The block runs in a child process, so the lowered limit and the death by signal don't touch
  // the test itself. The write of 1000 characters passes the limit of 10 bytes, and the default
  // action of SIGXFSZ ends the process there. A save that got through would reach _Exit(0) and
  // fail the check.
  EXPECT_EXIT(
      {
        rlimit full{};
        getrlimit(RLIMIT_FSIZE, &full);
        full.rlim_cur = 10;
        setrlimit(RLIMIT_FSIZE, &full);
        std::signal(SIGXFSZ, SIG_DFL);
        FileUtilities::SaveFile("UserData/Medium/Core", std::string(1000, 'n'));
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(FileUtilities::LoadFile("UserData/Medium/Core"), old);
  // Whatever the broken write left on disk must not be listed as a record.
  EXPECT_THAT(FileUtilities::GetAllFiles("UserData"),
              testing::ElementsAre(FileUtilities::GetFilenamePath("UserData/Medium/Core")));
}

TEST_F(LocalBackEnd, RecordsAreFoundByTheirKeyInAnyStorage) {
  LogIn("ann");
  auto& data = server->UserData();
  EXPECT_TRUE(driver.Await(data.LoadAllAsync()).empty());
  driver.Await(data.SaveAllAsync(ParseJson(R"({"Core": {"a": 1}, "map.json": 2})"), UserDataStorageType::Medium, ""));

  // A record is one file named by its key, in a folder named by its storage, holding indented
  // JSON.
  EXPECT_EQ(FileUtilities::LoadFile("UserData/Medium/Core"), "{\n  \"a\": 1\n}");
  // Saved as Medium but asked for under another storage: the key still finds it.
  EXPECT_EQ(driver.Await(data.LoadAsync("Core", UserDataStorageType::SmallAndFast)).at("a"), 1);
  EXPECT_EQ(driver.Await(data.LoadAsync("map.json", UserDataStorageType::LargeAndSlow)), 2);
  EXPECT_EQ(FailureOf(data.LoadRawAsync("map.json", UserDataStorageType::Medium)),
            "No user data found with key: map.json");
  // From UserData/Medium this key would climb to the account's own Inventory.json.
  EXPECT_NE(FailureOf(data.SaveRawAsync("../../Inventory.json", "", UserDataStorageType::Medium)), "");

  driver.Await(data.SaveRawAsync("Core", "raw", UserDataStorageType::SmallAndFast));
  // Core now exists in both Medium and SmallAndFast. Loading across all storages can't return two
  // values for one key and fails, while naming one storage settles which is meant.
  EXPECT_THAT(FailureOf(data.LoadAllRawAsync()), HasSubstr("two records"));
  EXPECT_EQ(driver.Await(data.LoadAllRawAsync(UserDataStorageType::SmallAndFast)).at("Core"), "raw");
}

TEST_F(LocalBackEnd, TitleDataAndScriptsAreFoundOnlyByTheirExactNames) {
  LogIn("ann");
  EXPECT_THAT(driver.Await(server->TitleData().LoadRawAsync("ServerSettings")), testing::StartsWith("{\"Shared\":{"));
  EXPECT_EQ(FailureOf(server->TitleData().LoadAsync("Other")),
            "No title data entry found for key 'Other' in version '0'");
  EXPECT_EQ(FailureOf(server->TitleData().LoadAllRawAsync(Kivo4::Version("0.0.1"))),
            "No title data found for version: 0.0.1");

  Kivo4::AzureRequestCommon request;
  // The sample data lists no scripts. This function is still answered, with an empty object, while
  // the next one throws in the statement itself and not through an awaited task.
  EXPECT_EQ(driver.Await(server->ServerScript().ExecuteFunctionAsync("MinigameCompleted", request)), Json::object());
  EXPECT_THROW(server->ServerScript().ExecuteFunctionAsync("User-NewUserSetup", request).Detach(),
               InvalidOperationException);
}

} // namespace
