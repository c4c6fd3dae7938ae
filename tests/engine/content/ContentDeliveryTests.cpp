/*
 * Checks how content is found, downloaded, cached and released. The first tests supply assets from
 * memory; the fixture instead lists two files in the catalogue that only a local web server can
 * deliver. A load first fetches the file and what it needs, checks the bytes against the
 * catalogue's SHA-256 and keeps them in a cache folder that outlives a restart. Results come on a
 * later frame, so tests wait through the driver, in real time where the server is involved.
 */
#include "engine/base/Crypto.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentCache.h"
#include "engine/content/ContentDelivery.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "support/LocalWebServer.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;
using namespace testing;

namespace DeliveryTests {

// Supplies the "12" in the server's address: the remote root names this function in braces, and
// the routes answer only below /12/.
struct Build {
  static std::string Number() { return "12"; }
  ENGINE_TYPE(Build);
};
ENGINE_REGISTER(Build, type) {
  type.Function("Number", &Number, PathVariable{});
}

TEST(ContentDelivery, LoadsByKeyOrLabelOnALaterFrame) {
  Driver driver;
  Assets::Supply("Cup.json", R"({"name": "Cup"})", {"Crockery"});
  Assets::Supply("Plate.json", R"({"name": "Plate"})", {"Crockery"});
  const auto cup = ContentDelivery::Load<Template>("Cup");
  const auto unknown = ContentDelivery::Load<Template>("Saucer");
  // Even a key that does not exist fails only when awaited, not at the call.
  EXPECT_FALSE(cup.IsDone() || unknown.IsDone());
  EXPECT_EQ(driver.Await(cup)->Name(), "Cup");
  EXPECT_THROW(driver.Await(unknown), KeyNotFoundException);
  EXPECT_THROW(driver.Await(ContentDelivery::Download("Saucer").Completion()), KeyNotFoundException);
  // Plate matches both by its key and by its label but is counted once, and the unknown key is
  // passed over as long as others match.
  EXPECT_THAT(driver.Await(ContentDelivery::LoadAll<Template>(std::vector{"Plate", "Crockery", "Saucer"})), SizeIs(2));
  EXPECT_EQ(driver.Await(ContentDelivery::DownloadSize("Crockery")), 0);
}

TEST(ContentDelivery, ATemplateGoesWithItsLastInstance) {
  Driver driver;
  Assets::Supply("Cup.json", R"({"name": "Cup"})");
  const auto shelf = GameObject::Create("Shelf");
  const auto first = driver.Await(ContentDelivery::Instantiate("Cup", shelf));
  const auto second = driver.Await(ContentDelivery::Instantiate(AssetReference("Cup")));
  // Written with its namespace because gmock has a testing::Ref too. This reference does not keep
  // the template alive, so it can show when the template goes.
  const Engine::Ref<Template> original = Assets::Load<Template>("Cup");
  EXPECT_EQ(first->Path(), "Shelf/Cup(Clone)");
  // The shelf was not made by ContentDelivery, so there is nothing to release.
  EXPECT_FALSE(ContentDelivery::ReleaseInstance(shelf));
  EXPECT_TRUE(ContentDelivery::ReleaseInstance(first));
  driver.RunFrames();
  EXPECT_FALSE(first);
  EXPECT_TRUE(original);
  ContentDelivery::ReleaseInstance(second);
  EXPECT_FALSE(original);

  // The parent is destroyed before the instance exists, which cancels the request.
  const auto orphan = ContentDelivery::Instantiate("Cup", shelf);
  shelf->DestroyNow();
  EXPECT_THROW(driver.Await(orphan), OperationCancelledException);
}

/// "Kitchen" is a scene that places "Pot". Neither was shipped.
class RemoteContent : public Test {
protected:
  RemoteContent() { Announce(); }

  // Describes both files by the size and hash of their true bytes. Tests call it again after a
  // restart, before they use the keys.
  void Announce() {
    const auto add = [](std::string key, std::string bundle, const std::string& bytes, std::vector<std::string> needs) {
      Assets::GetCatalogue().Add({.key = key,
                                  .path = bundle + "/" + key + ".json",
                                  .bundle = bundle,
                                  .size = std::ssize(bytes),
                                  .sha256 = ToHex(Sha256(bytes)),
                                  .needs = needs});
    };
    add("Kitchen", "rooms", kitchen, {"Pot"});
    add("Pot", "props", pot, {});
    App().Settings().Options<ContentOptions>().remoteRoot = server.Address() + "/{DeliveryTests.Build.Number}";
  }

  const std::string kitchen = R"({"objects": [{"template": "Pot"}]})";
  const std::string pot = R"({"name": "Pot"})";
  // Atomic, because the server's threads read or change these while the test runs. They are
  // declared before the server, so they outlive its handlers.
  std::atomic<bool> flipAByte = false;
  std::atomic<bool> holdPot = false;
  std::atomic<int> requests = 0;
  LocalWebServer server{[this](httplib::Server& routes) {
    routes.Get("/12/(rooms/Kitchen|props/Pot).json",
               [this](const httplib::Request& request, httplib::Response& response) {
                 ++requests;
                 const bool isPot = request.path.ends_with("Pot.json");
                 // Gives up after about 20 seconds, so a test that fails while holding the file
                 // does not hang.
                 for (int waited = 0; isPot && holdPot && waited < 20'000; ++waited)
                   std::this_thread::sleep_for(std::chrono::milliseconds(1));
                 response.body = isPot ? pot : kitchen;
                 // Turns "Pot" into "Pnt": still valid JSON of the same length, so only the hash
                 // can tell.
                 response.body[11] ^= isPot && flipAByte ? 1 : 0;
               });
  }};
  Driver driver;
};

TEST_F(RemoteContent, DownloadsOnceWithProgress) {
  EXPECT_EQ(ContentDelivery::DownloadSizeNow("Kitchen"), std::ssize(kitchen + pot));
  holdPot = true;
  const ContentDownload download = ContentDelivery::Download("Kitchen");
  const auto scene = ContentDelivery::LoadScene("Kitchen");
  const ContentDownload abandoned = ContentDelivery::Download("Pot");
  // Gives up this handle only. The download it shared goes on for the others.
  abandoned.Release();
  EXPECT_TRUE(abandoned.Completion().IsCancelled());
  // Kitchen's 34 bytes have arrived and Pot's 15 are held back, so progress must lie strictly
  // between none and all.
  WaitInRealTime(driver, [&] { return download.DownloadedBytes() == std::ssize(kitchen); });
  EXPECT_THAT(download.Percent(), AllOf(Gt(0), Lt(1)));
  holdPot = false;
  EXPECT_EQ(AwaitInRealTime(driver, scene)->Roots().at(0)->Name(), "Pot");
  EXPECT_TRUE(download.Succeeded());

  driver.Restart();
  Announce();
  // Cached files are named by the hash of their content. No catalogue entry has this one, so the
  // clean-up must remove it and leave the other two.
  const auto outdated = DataFolder() / "content-cache" / ToHex(Sha256("an older pot"));
  Files::Write(outdated, "an older pot");
  ContentCache::RemoveUnused();
  EXPECT_FALSE(Files::Exists(outdated));
  EXPECT_EQ(ContentDelivery::DownloadSizeNow("Kitchen"), 0);
  EXPECT_TRUE(ContentDelivery::LoadNow<Template>("Kitchen")->IsScene());
  // One request for each file, although several loads overlapped and the application was
  // restarted.
  EXPECT_EQ(requests, 2);
}

TEST_F(RemoteContent, DamageIsRefusedOnTheWireAndInTheCache) {
  flipAByte = true;
  EXPECT_THAT([&] { AwaitInRealTime(driver, ContentDelivery::Load<Template>("Pot")); },
              ThrowsMessage<IOException>(HasSubstr("Unable to load asset bundle from")));
  EXPECT_THAT(Files::List(DataFolder() / "content-cache"), IsEmpty());
  flipAByte = false;
  AwaitInRealTime(driver, ContentDelivery::Load<Template>("Pot"));

  Files::Write(Files::List(DataFolder() / "content-cache").at(0), "rot");
  driver.Restart();
  Announce();
  // The spoilt file no longer matches its hash, so it counts as not downloaded and its full size
  // is due again.
  EXPECT_EQ(ContentDelivery::DownloadSizeNow("Pot"), std::ssize(pot));
}

TEST_F(RemoteContent, ACatalogueCannotNameAPathOutside) {
  // The hash serves as a file name in the cache, so anything that would lead to another folder is
  // refused.
  Assets::GetCatalogue().Add({.key = "Evil", .path = "Evil.json", .sha256 = "../preferences.json"});
  EXPECT_THROW(driver.Await(ContentDelivery::Download("Evil").Completion()), ArgumentException);
  // The first ".." only undoes "b"; the second climbs out of the root.
  Files::Write(DataFolder() / "evil.json", R"({"root": "content", "entries": [{"key": "a", "path": "b/../../c"}]})");
  EXPECT_THROW(Catalogue().AddFile(DataFolder() / "evil.json"), JsonException);
}

} // namespace DeliveryTests
