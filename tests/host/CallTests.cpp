#include "host/HostFixture.h"
#include "host/store/Passes.h"

namespace {

using namespace Engine;
using namespace Kivo4;
using namespace Sdk::PlayFab;
using namespace Testing;
using testing::ElementsAre;

class HostCallTest : public HostFixture {
protected:
  /// A well-formed body for every call but the logins.
  std::map<std::string, Json> CallsAbout(const EntityKey& entity) {
    Json body = ParseJson(R"({"IdentityToken": "t", "AccessToken": "t", "DeviceToken": "t", "DisplayName": "Name",
      "VirtualCurrency": "CN", "Amount": 1, "ItemInstanceId": "i", "ConsumeCount": 1, "ReceiptJson": "{}",
      "Signature": "s", "StatisticName": "s", "StartPosition": 0, "FunctionName": "NewUserSetup", "Objects": [],
      "FileNames": []})");
    body["Entity"] = ToJson(entity);
    std::map<std::string, Json> calls;
    for (const char* path : {"/Client/LinkApple",
                             "/Client/LinkFacebookAccount",
                             "/Client/AndroidDevicePushNotificationRegistration",
                             "/Client/GetTime",
                             "/Client/GetTitleData",
                             "/Client/GetAccountInfo",
                             "/Client/UpdateUserTitleDisplayName",
                             "/Client/GetCatalogItems",
                             "/Client/GetUserInventory",
                             "/Client/AddUserVirtualCurrency",
                             "/Client/SubtractUserVirtualCurrency",
                             "/Client/ConsumeItem",
                             "/Client/ValidateGooglePlayPurchase",
                             "/Client/GetUserData",
                             "/Client/GetPlayerStatistics",
                             "/Client/GetFriendsList",
                             "/Client/GetLeaderboard",
                             "/CloudScript/ExecuteFunction",
                             "/Object/GetObjects",
                             "/Object/SetObjects",
                             "/File/GetFiles",
                             "/File/InitiateFileUploads",
                             "/File/FinalizeFileUploads",
                             "/File/AbortFileUploads"})
      calls[path] = body;
    return calls;
  }

  Json Holdings() {
    return {ToJson(ann.Call(GetUserInventoryRequest())), ToJson(ann.Call(GetObjectsRequest{ann.Entity()})),
            ToJson(ann.Call(GetUserDataRequest())), ToJson(ann.Call(GetAccountInfoRequest()))};
  }

  void BuyWithMoney(const std::string& order, const std::string& product) {
    ann.Call(ValidateGooglePlayPurchaseRequest{JsonText({{"orderId", order}, {"productId", product}}), "unchecked"});
  }
};

TEST_F(HostCallTest, TheFirstLoginBuildsAWholePlayerAndTheSecondFindsIt) {
  EXPECT_TRUE(ann.login.NewlyCreated);
  const auto payload = *ann.login.InfoResultPayload;
  EXPECT_EQ(payload.UserVirtualCurrency, (Map<int>{{"CN", 500}, {"GM", 50}}));
  EXPECT_THAT(*payload.UserInventory, ElementsAre(testing::Field(&ItemInstance::ItemId, "Tibbly"),
                                                  testing::Field(&ItemInstance::ItemId, "Swazzle")));
  EXPECT_EQ(
      payload.UserData->at("WorldPlayerData").Value,
      R"({"EnvironmentsProgress":[{"EnvironmentId":"E_GrassyForest","AreasProgress":[{"AreaId":"A_TumbleField","PlacedAreaItemIds":[]}]}]})");
  EXPECT_TRUE(payload.PlayerStatistics.has_value());
  EXPECT_EQ(ann.Call(GetObjectsRequest{ann.Entity()}).Objects.size(), 4u);

  const auto events =
      FromJson<ServerSettings>(ParseJson(payload.TitleData.at("1_ServerSettings"))["Shared"]).LimitedTimeEventArray;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]->StartDateTimeUTC.GetAsSystemDateTime(), DateTime(2030, 3, 4));
  EXPECT_EQ(events[1]->StartDateTimeUTC.GetAsSystemDateTime(), DateTime(2030, 3, 11));
  EXPECT_NE(events[0]->EventNameLocId, events[1]->EventNameLocId);

  const std::string id = ann.Id();
  ann.Call(
      SetObjectsRequest{ann.Entity(), {{"UserSecondaryData", {}, true}, {"UserCoreData", {{"EquippedBean", ""}}}}});
  EXPECT_FALSE(ann.LogIn().NewlyCreated);
  EXPECT_EQ(ann.Id(), id);
  EXPECT_EQ(Coins(ann), 500);
  EXPECT_EQ(host.Stored<UserCoreData>(id).EquippedBean, "Tibbly");
  EXPECT_EQ(host.Stored<UserSecondaryData>(id).ActiveStoreDailyGift.Amount, 5);
}

TEST_F(HostCallTest, EveryCallNeedsTheCallersOwnLiveCredential) {
  HostClient nobody = ann;
  nobody.login.EntityToken.reset();
  HostClient swapped = ann;
  std::swap(swapped.login.SessionTicket, swapped.login.EntityToken->EntityToken);
  const HostClient bob = Join("Bob");

  const auto calls = CallsAbout(ann.Entity());
  for (const auto& [path, body] : calls) {
    SCOPED_TRACE(path);
    const bool byTicket = path.starts_with("/Client/");
    EXPECT_HOST_ERROR(nobody.Post(path, body.dump()), byTicket ? Code::NotAuthenticated : Code::EntityTokenMissing);
    EXPECT_HOST_ERROR(swapped.Post(path, body.dump()),
                      byTicket ? Code::InvalidSessionTicket : Code::EntityTokenInvalid);
    if (!byTicket) {
      EXPECT_HOST_ERROR(bob.Post(path, body.dump()), Code::NotAuthorized);
      EXPECT_HOST_ERROR(ann.Post(path, body.dump()), Code::Success);
    }
  }
  EXPECT_HOST_ERROR(bob.Call(GetUserDataRequest{.PlayFabId = ann.Id()}), Code::NotAuthorized);

  PassHours(100 * 24);
  for (const auto& [path, body] : calls)
    EXPECT_HOST_ERROR(ann.Post(path, body.dump()),
                      path.starts_with("/Client/") ? Code::InvalidSessionTicket : Code::EntityTokenExpired)
        << path;
}

TEST_F(HostCallTest, BadInputGetsAnErrorAndChangesNothing) {
  const std::string entity = R"("Entity": )" + ToJsonText(ann.Entity());
  const std::string add = "/Client/AddUserVirtualCurrency";
  const std::vector<std::tuple<std::string, std::string, Code>> cases{
      {"/Client/GrantEverything", "{}", Code::APINotEnabledForGameClientAccess},
      {"/files/guess", "", Code::NotAuthorized},
      {add, R"({"VirtualCurrency": "CN", )", Code::InvalidParams},
      {add, "[]", Code::InvalidParams},
      {add, std::string(50'000, '['), Code::InvalidParams},
      {add, R"({"VirtualCurrency": "CN"})", Code::InvalidParams},
      {add, R"({"VirtualCurrency": "CN", "Amount": "many"})", Code::InvalidParams},
      {add, R"({"VirtualCurrency": "CN", "Amount": 4294967297})", Code::InvalidParams},
      {add, R"({"VirtualCurrency": "GM", "Amount": 1000000})", Code::APINotEnabledForGameClientAccess},
      {"/Client/SubtractUserVirtualCurrency", R"({"VirtualCurrency": "CN", "Amount": -5})", Code::InvalidParams},
      {"/Client/SubtractUserVirtualCurrency", R"({"VirtualCurrency": "RM", "Amount": 1})", Code::InvalidParams},
      {add, R"({"VirtualCurrency": "CN", "Amount": 1})" + std::string(Host::LargestCall, ' '), Code::InvalidParams},
      {"/Client/SubtractUserVirtualCurrency", R"({"VirtualCurrency": "CN", "Amount": -2147483648})",
       Code::InvalidParams},
      {"/Client/SubtractUserVirtualCurrency", R"({"VirtualCurrency": "CN", "Amount": 501})", Code::InsufficientFunds},
      {"/Client/ConsumeItem", R"({"ItemInstanceId": "' OR 1 --", "ConsumeCount": 1})", Code::ItemNotFound},
      {"/Client/GetLeaderboard", R"({"StatisticName": "GlobalHighScore", "StartPosition": -1})", Code::InvalidParams},
      {"/Client/UpdateUserTitleDisplayName", R"({"DisplayName": "Two\nlines"})", Code::InvalidParams},
      {"/Client/UpdateUserTitleDisplayName", R"({"DisplayName": "Robo\u200bRunner"})", Code::InvalidParams},
      {"/Client/UpdateUserTitleDisplayName", R"({"DisplayName": "Robo \u202eRunner"})", Code::InvalidParams},
      {"/Client/UpdateUserTitleDisplayName", R"({"DisplayName": "Robo\u2028Runner"})", Code::InvalidParams},
      {"/Client/UpdateUserTitleDisplayName", R"({"DisplayName": "ROBO PINTO"})", Code::NameNotAvailable},
      {"/Client/UpdateUserTitleDisplayName", R"({"DisplayName": "Robo\u00a0Runner"})", Code::InvalidParams},
      {"/Client/UpdateUserTitleDisplayName", R"({"DisplayName": "Robo\u3000Runner"})", Code::InvalidParams},
      {"/Client/UpdateUserTitleDisplayName", R"({"DisplayName": "\uff32\uff4f\uff42\uff4f Runner"})",
       Code::NameNotAvailable},
      {"/Client/UpdateUserTitleDisplayName", R"({"DisplayName": " robo  runner"})", Code::NameNotAvailable},
      {"/Client/LoginWithCustomID", R"({"TitleId": "OTHER", "CustomId": "Ann"})", Code::InvalidTitleId},
      {"/Client/LoginWithCustomID", R"({"TitleId": "A1B2C", "CustomId": "Nobody"})", Code::AccountNotFound},
      {"/Client/LoginWithCustomID", R"({"TitleId": "A1B2C", "CreateAccount": true})", Code::InvalidParams},
      {"/CloudScript/ExecuteFunction", R"({"FunctionName": "GrantCurrency", "FunctionParameter": {"Amount": []}})",
       Code::InvalidParams},
      {"/File/InitiateFileUploads", "{" + entity + R"(, "FileNames": ["../up"]})", Code::InvalidParams},
      {"/Object/SetObjects", "{" + entity + R"(, "Objects": [{"ObjectName": "Fine", "DataObject": 1},
         {"ObjectName": "UserCoreData", "DataObject": {"EnergyRechargeTimes": "soon"}}]})",
       Code::InvalidParams}};

  const Json before = Holdings();
  for (const auto& [path, body, code] : cases)
    EXPECT_HOST_ERROR(ann.Post(path, body), code) << path << " " << body.substr(0, 80);
  EXPECT_EQ(Holdings(), before);
}

TEST_F(HostCallTest, AnOrderIsUnpackedOnce) {
  BuyWithMoney("first", "kivo4_bundle_starter_pack_consumable_final");
  EXPECT_HOST_ERROR(BuyWithMoney("first", "kivo4_gem_pack_small"), Code::ReceiptAlreadyUsed);
  EXPECT_HOST_ERROR(BuyWithMoney("second", "Kerfloo"), Code::InvalidReceipt);
  EXPECT_HOST_ERROR(BuyWithMoney("", "kivo4_gem_pack_small"), Code::InvalidReceipt);
  EXPECT_HOST_ERROR(ann.Call(ValidateGooglePlayPurchaseRequest{"not JSON", "s"}), Code::InvalidReceipt);
  BuyWithMoney("second", "kivo4_no_ads_consumable_final");

  std::vector<std::string> classes;
  for (const ItemInstance& item : ann.Call(GetUserInventoryRequest()).Inventory)
    classes.push_back(item.ItemClass);
  EXPECT_THAT(classes, ElementsAre("Bean", "Bean", "Bean", "AdRemoval", "StarterItem"));
  EXPECT_EQ(Gems(ann), 200);
}

class HostWithBoostersTest : public HostFixture {
protected:
  HostWithBoostersTest() : HostFixture(TitleWithShields()) {}

  static Host::Title TitleWithShields() {
    Host::Title title = GameTitle();
    title.catalogue.push_back(FromJsonText<Host::Product>(R"({"ItemId": "booster_shield", "ItemClass": "Booster",
      "IsStackable": true, "Consumable": {"UsageCount": 2}, "VirtualCurrencyPrices": {"GM": 1}})"));
    return title;
  }
};

TEST_F(HostWithBoostersTest, AStackGrowsWithEachPurchaseAndGoesWithItsLastUse) {
  for (const int amount : {1, 2})
    ann.Run<PurchaseCatalogueItem>({.ItemId = "booster_shield", .Amount = amount});
  const std::string stack = ann.Call(GetUserInventoryRequest()).Inventory.back().ItemInstanceId;
  EXPECT_HOST_ERROR(Join("Bob").Call(ConsumeItemRequest{stack, 1}), Code::ItemNotFound);
  EXPECT_EQ(ann.Call(ConsumeItemRequest{stack, 4}).RemainingUses, 2);
  EXPECT_HOST_ERROR(ann.Call(ConsumeItemRequest{stack, 3}), Code::NoRemainingUses);
  EXPECT_EQ(ann.Call(ConsumeItemRequest{stack, 2}).RemainingUses, 0);
  EXPECT_HOST_ERROR(ann.Call(ConsumeItemRequest{stack, 1}), Code::ItemNotFound);
}

TEST_F(HostCallTest, ASignInBelongsToOneAccountAndNeedsALocalHost) {
  const HostClient bob = Join("Bob");
  const LoginWithAppleRequest login{{"A1B2C"}, "apple"};
  ann.Call(LinkAppleRequest{"apple"});
  EXPECT_EQ(bob.Call(login).PlayFabId, ann.Id());
  EXPECT_HOST_ERROR(ann.Call(LinkAppleRequest{"another"}), Code::AccountAlreadyLinked);
  EXPECT_HOST_ERROR(bob.Call(LinkAppleRequest{"apple"}), Code::LinkedIdentifierAlreadyClaimed);
  EXPECT_FALSE(bob.Call(GetAccountInfoRequest{.TitleDisplayName = "ann"}).AccountInfo.AppleAccountInfo);
  bob.Call(LinkAppleRequest{"apple", true});
  EXPECT_EQ(ann.Call(login).PlayFabId, bob.Id());

  Host::PlayFabHost open({.acceptUnverifiedSignIn = false}, GameTitle());
  const HostClient stranger(open, "Stranger");
  EXPECT_HOST_ERROR(stranger.Call(LinkFacebookAccountRequest{"token"}), Code::APINotEnabledForGameClientAccess);
  EXPECT_HOST_ERROR(stranger.Call(LoginWithAppleRequest{{"A1B2C", true}, "apple"}),
                    Code::APINotEnabledForGameClientAccess);
}

TEST_F(HostCallTest, AFileChangesOnlyWhenFinalisedAndItsAddressesExpire) {
  const auto initiate = [&] {
    return ann.Call(InitiateFileUploadsRequest{ann.Entity(), {"Save"}}).UploadDetails.at(0).UploadUrl;
  };
  const auto finalise = [&] {
    return ann.Call(FinalizeFileUploadsRequest{ann.Entity(), {"Save"}}).Metadata.at("Save").DownloadUrl;
  };
  const auto put = [&](const std::string& url, const std::string& bytes) {
    return ann.exchange(HttpRequest::Put(url, bytes)).status;
  };
  const std::string bytes("a\0\xFF", 3);

  const std::string first = initiate();
  EXPECT_HOST_ERROR(initiate(), Code::EntityFileOperationPending);
  EXPECT_HOST_ERROR(finalise(), Code::InvalidParams);
  EXPECT_EQ(put(first, std::string(Host::LargestFile + 1, 'x')), 400);
  EXPECT_EQ(put(first, bytes), 201);
  const std::string download = finalise();

  EXPECT_EQ(put(initiate(), "abandoned"), 201);
  EXPECT_EQ(put(first, "stale address"), 403);
  EXPECT_EQ(put(download, "wrong way"), 403);
  ann.Call(AbortFileUploadsRequest{ann.Entity(), {"Save"}});
  EXPECT_EQ(ann.exchange(HttpRequest::Get(download)).body, bytes);

  const std::string forgotten = initiate();
  PassHours(1);
  EXPECT_EQ(ann.exchange(HttpRequest::Get(download)).status, 403);
  EXPECT_EQ(put(forgotten, "late"), 403);
  EXPECT_EQ(put(initiate(), "in time"), 201);
}

TEST_F(HostCallTest, ListingFilesGivesALiveAddressAgainAndDropsExpiredOnes) {
  const auto upload = ann.Call(InitiateFileUploadsRequest{ann.Entity(), {"Save"}}).UploadDetails.at(0).UploadUrl;
  ann.exchange(HttpRequest::Put(upload, "saved"));
  ann.Call(FinalizeFileUploadsRequest{ann.Entity(), {"Save"}});
  const auto address = [&] { return ann.Call(GetFilesRequest{ann.Entity()}).Metadata.at("Save").DownloadUrl; };
  const auto addressesKept = [&] {
    int count = 0;
    host.WithPlayer(
        [&](const Host::Player& player) {
          count =
              player.context.database
                  .First<int>("SELECT count(*) FROM passes WHERE kind = ?", static_cast<int>(Host::PassKind::Download))
                  .value();
        },
        ann.Id());
    return count;
  };

  const std::string first = address();
  for (int listing = 0; listing < 50; ++listing)
    ASSERT_EQ(address(), first);
  EXPECT_EQ(addressesKept(), 1);
  PassHours(1);
  const std::string later = address();
  EXPECT_NE(later, first);
  EXPECT_EQ(ann.exchange(HttpRequest::Get(later)).body, "saved");
  EXPECT_EQ(ann.exchange(HttpRequest::Get(first)).status, 403);
  EXPECT_EQ(addressesKept(), 1);
}

TEST(HostTitle, FaultsAreRefusedAtStart) {
  using Host::Title;
  const std::map<std::string, std::function<void(Title&)>> faults{
      {"dependencies", [](Title& title) { title.world[0]->Areas[0]->AreaItems[0]->Dependencies = {4}; }},
      {"reward bean", [](Title& title) { title.world[1]->Areas[0]->RewardBeanName = "AdRemoval"; }},
      {"playlist", [](Title& title) { title.weeklyEvents[2].PlaylistId = "Gone"; }},
      {"id of its own", [](Title& title) { title.catalogue[3].ItemId = "Tibbly"; }},
      {"android_iap_id", [](Title& title) { title.catalogue.back().ItemId = "renamed"; }},
      {"unsigned", [](Title& title) { title.versions[0].AppVersionRange = "one"; }}};
  for (const auto& [complaint, damage] : faults) {
    Title title = GameTitle();
    damage(title);
    EXPECT_THAT([&] { Host::PlayFabHost({}, title); },
                testing::ThrowsMessage<FormatException>(testing::HasSubstr(complaint)));
  }
}

} // namespace
