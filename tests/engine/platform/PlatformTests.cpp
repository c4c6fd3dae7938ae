#include "engine/platform/Platform.h"

#include "support/Driver.h"

using namespace Engine;

TEST(Platform, OpensOnlyWebAddresses) {
  Testing::Driver driver;
  std::vector<std::string> opened;
  App().Get<Platform>().OnAddressOpened += [&](const std::string& address) { opened.push_back(address); };
  for (const char* address : {"HTTPS://example.org/a?b=c", "file:///etc/passwd", "--help", "http://", "http://a b", ""})
    Platform::OpenAddress(address);
  EXPECT_THAT(opened, testing::ElementsAre("HTTPS://example.org/a?b=c"));
}

TEST(Platform, TheDeviceIdentifierOutlastsARestartAndDiffersByDataFolder) {
  std::string first;
  {
    Testing::Driver driver;
    first = Platform::DeviceIdentifier();
    driver.Restart();
    EXPECT_EQ(Platform::DeviceIdentifier(), first);
  }
  Testing::Driver other;
  EXPECT_NE(Platform::DeviceIdentifier(), first);
}
