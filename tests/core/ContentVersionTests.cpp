/*
 * Checks how the content build version is chosen from small text files on a host and how that
 * choice outlives a restart. A fake host serves files from a map, and one driver is restarted for
 * each row of a table. The rows therefore form a sequence, in which each starts from the version
 * the row before it left behind. The last check builds a complete address from that stored
 * version.
 */
#include "core/content/RuntimeAddressableVariables.h"
#include "engine/content/ContentDelivery.h"
#include "engine/net/HttpTransport.h"
#include "support/Driver.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using Variables = Kivo4::Utilities::RuntimeAddressableVariables;

// Serves the mapped files under one fixed folder and answers 404 to any other address, so a
// wrongly built address looks like a missing file.
struct ContentHost : HttpTransport {
  void Send(HttpRequest request, Reply reply) override {
    for (const auto& [name, body] : files)
      if (request.url == "https://cdn.example/kivo4-addressables-android-prod/1.3.9/" + name)
        return reply({.status = 200, .body = body});
    reply({.status = 404});
  }

  std::map<std::string, std::string> files;
};

TEST(ContentVersion, FollowsTheHostAndIsRememberedFromRunToRun) {
  const auto host = std::make_shared<ContentHost>();
  Testing::Driver driver({.configure = [host](ApplicationSettings& settings) {
    settings.Provide<HttpTransport>(host);
    settings.Options<ContentOptions>().remoteRoot = Variables::BaseAddressableUrl("cdn.example");
  }});
  // Row order matters. With no file the version is 332; then 340 is read and kept when "341.5"
  // fails to parse. A developer takes the plain file if there is no developer file, even when it
  // is lower (335), and otherwise the developer one (400). "0" keeps 400 without an error, and 7
  // leads back to 332.
  const struct {
    std::map<std::string, std::string> files;
    bool developer;
    int version;
    int errors;
  } runs[] = {
      {{}, false, 332, 1},
      {{{"latest.txt", "340\n"}, {"latest-dev.txt", "400"}}, false, 340, 0},
      {{{"latest.txt", "341.5"}}, false, 340, 1},
      {{{"latest.txt", "335"}}, true, 335, 0},
      {{{"latest.txt", "340"}, {"latest-dev.txt", "400"}}, true, 400, 0},
      {{{"latest.txt", "0"}}, false, 400, 0},
      {{{"latest.txt", "7"}}, false, 332, 0},
  };
  for (const auto& run : runs) {
    driver.Restart();
    host->files = run.files;
    // Has to be set before initialising, which picks the file by it.
    Variables::SetIsDeveloper(run.developer);
    driver.Await(Variables::InitRuntimeVariables());
    EXPECT_EQ(Variables::BuildVersion(), run.version);
    EXPECT_EQ(driver.TakeErrors("Failed to fetch latest addressables version"), run.errors) << run.version;
  }
  // An address with its own scheme keeps it, and its trailing slash is not doubled. The 332 comes
  // from the last row.
  EXPECT_EQ(ContentDelivery::FillPathVariables(Variables::BaseAddressableUrl("http://localhost:8080/")),
            "http://localhost:8080/kivo4-addressables-android-prod/1.3.9/332");
}

} // namespace
