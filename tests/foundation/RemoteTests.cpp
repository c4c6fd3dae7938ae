/*
 * Checks web requests and the services built on them against a scripted transport that records
 * requests and returns fixed answers. The driver is built from the transport's options, and
 * awaiting through the driver lets the requests finish. The tests change the scripted answer
 * between steps to lead a service from failure to success, and then compare the results, the
 * recorded requests and the logged errors.
 */
#include "engine/base/Crypto.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentDelivery.h"
#include "engine/platform/Platform.h"
#include "foundation/async/AsyncWebRequest.h"
#include "foundation/developer/DebugAdID.h"
#include "foundation/remote/LocalisationService.h"
#include "foundation/remote/RemoteAssetService.h"
#include "framework/services/DeclareService.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceProvider.h"
#include "support/ScriptedTransport.h"
#include "ui/localisation/LocManager.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Nimbrel;
using namespace testing;
using Web = Async::AsyncWebRequest;

namespace RemoteTests {

struct Score {
  int points = 0;
  ENGINE_RECORD(points);
};

class Remote : public Test {
protected:
  // Has to be declared before the driver, whose initialiser reads its options.
  std::shared_ptr<Testing::ScriptedTransport> web = std::make_shared<Testing::ScriptedTransport>();
  Testing::Driver driver{web->Options()};
};

TEST_F(Remote, WebRequestsDecodeJsonAndPassTextOn) {
  web->AlwaysAnswer(200, R"({"points": 4})");
  // The body is one character but two bytes in UTF-8, and the length header counts bytes.
  EXPECT_EQ(driver.Await(Web::SendRequest<Score>(Web::ServerRequestType::POST, "http://a/", "é").Task()).points, 4);
  EXPECT_EQ(web->requests.back().headers.Find("Content-Length"), "2");
  *Web::UpdateFileApiKey = "secret";
  // Asking for a string returns the body as it came, without decoding the JSON.
  EXPECT_EQ(driver.Await(Web::UpdateFileAsync<std::string>("http://a/", {})), R"({"points": 4})");
  EXPECT_EQ(web->requests.back().headers.Find("api"), "secret");
  EXPECT_EQ(web->requests.back().timeoutSeconds, 15);
}

TEST_F(Remote, AFailedWebRequestFailsAPromiseButNotATask) {
  web->AlwaysAnswer(503, "busy");
  const auto promise = Web::SendPostRequest<Score>("http://a/", {});
  // Awaiting this task also gives the earlier promise the time to fail. The task ends with an
  // empty result instead of throwing, while the promise keeps the error; each logs once.
  EXPECT_FALSE(driver.Await(Web::SendPostRequestAsync<std::string>("http://a/", {})));
  EXPECT_EQ(promise.Error(), "Web request error (http://a/):\nHTTP 503 - busy");
  EXPECT_EQ(driver.TakeErrors("Web request error"), 2);

  web->AlwaysAnswer(200, "<html>");
  // The status is a success, but the body is not JSON, so decoding fails the promise.
  EXPECT_THROW(driver.Await(Web::SendRequest<Score>(Web::ServerRequestType::GET, "http://a/").Task()),
               InvalidOperationException);
  EXPECT_EQ(driver.TakeErrors("JsonException"), 1);
  // An undefined request type is thrown by the call itself and not passed through the promise.
  EXPECT_THROW(Web::SendRequest<Score>(Web::ServerRequestType{9}, "http://a/"), ArgumentException);
}

TEST_F(Remote, TheDebugDeviceSearchNeverFails) {
  App().Settings().Options<Utility::ResourceServerOptions>().address = "https://resources";
  web->AlwaysAnswer(200, R"({"identifiers": [")" + Platform::DeviceIdentifier() + R"("]})");
  EXPECT_TRUE(driver.Await(Utility::DebugAdID::SearchDebugUser()));
  EXPECT_EQ(web->requests.back().url, "https://resources/Config/debugIDs.json");
  web->AlwaysAnswer(200, "{");
  // A broken list gives false instead of an exception, and it also clears the result of the
  // successful search before it.
  EXPECT_FALSE(driver.Await(Utility::DebugAdID::SearchDebugUser()) || Utility::DebugAdID::IsDebugUser());
  EXPECT_EQ(driver.TakeErrors("[Debug Lookup]"), 1);
}

struct Downloader : RemoteAssets::RemoteAssetService, RemoteAssets::IPreDownloadRemoteAssets {
  // Each popup gets a new source, so the service waits until the test sets its result.
  Task<> ShowDownloadFailedPopup() override { return (popup.emplace()).GetTask(); }
  Task<std::vector<ContentLocation>> GetPreDownloadAssetAddresses() override { return ContentDelivery::Locate("Song"); }

  std::optional<CompletionSource<>> popup;
  ENGINE_TYPE(Downloader);
};
ENGINE_REGISTER(Downloader, type) {
  GameFramework::DeclareService(type).TestService();
}

TEST_F(Remote, PreDownloadTriesTwiceBeforeEachPopup) {
  // 1536 bytes are 1.5 kb, the size in the loading message below. The catalogue entry carries the
  // hash of this text, which the successful answer later delivers.
  const std::string song(1536, 'a');
  Assets::GetCatalogue().Add(
      {.key = "Song", .path = "Song.bin", .bundle = "song", .size = 1536, .sha256 = ToHex(Sha256(song))});
  App().Settings().Options<ContentOptions>().remoteRoot =
      "http://a/{Nimbrel.RemoteAssets.RuntimeAddressableVariables.Version}";
  web->AlwaysAnswer(500, "");
  const auto services = GameFramework::ServiceProvider::Create({&TypeOf<Downloader>()});
  // Not awaited yet, because start-up cannot finish until the popup is answered.
  const auto startUp = services->InitServicesAsync();
  driver.WaitUntil([] { return GameFramework::Service::TryGet<Downloader>() != nullptr; });
  const auto service = GameFramework::Service::Get<Downloader>();
  driver.WaitUntil([&] { return service->popup.has_value(); });
  // Both tries went to the same address, with the version filled in, before the popup appeared.
  // Together they log one error.
  EXPECT_THAT(web->requests,
              AllOf(SizeIs(2), Each(testing::Field(&HttpRequest::url, "http://a/" KIVO4_VERSION "/Song.bin"))));
  EXPECT_EQ(service->LoadingScreenMessage(), "Downloading Content 0.0 bytes / 1.5 kb");
  EXPECT_EQ(driver.TakeErrors("Failed to download remote addressables"), 1);

  // The answer must change before the popup is closed, because closing it lets the service try
  // again.
  web->AlwaysAnswer(200, song);
  service->popup->SetResult();
  driver.Await(startUp);
  EXPECT_FALSE(service->Downloading());
  EXPECT_EQ(service->PercentComplete(), 1);
  // Nothing is left to download, so the song is now held locally.
  EXPECT_EQ(ContentDelivery::DownloadSizeNow("Song"), 0);
}

TEST_F(Remote, DeliveredStringTablesSkipAMissingOne) {
  driver.AllowErrors("in the Localisation Strings file"); // The tables below have only one language.
  Assets::Supply("One.tsv", "id\tEnglish\nA\tfirst\n");
  Assets::Supply("Three.tsv", "id\tEnglish\nB\tthird\n");
  const auto service =
      driver
          .Spawn(
              R"({"name": "Tables", "LocalisationService": {"addressesForIndividualLocTables": ["One", "Two", "Three"]}})")
          ->GetComponent<GameSpecificLocalisation::Services::LocalisationService>();
  // "Two" is not supplied, so only two of the three addresses yield a location.
  EXPECT_THAT(driver.Await(service->GetPreDownloadAssetAddresses()), SizeIs(2));
  driver.Await(service->InitEssentials());
  EXPECT_TRUE(service->LocalisationInitialised());
  // The last table comes from "Three", so the gap before it did not stop the loading.
  EXPECT_THAT(Localisation::LocManager::AllLanguageStrings().at(1).back().strings, ElementsAre("third"));
}

} // namespace RemoteTests
