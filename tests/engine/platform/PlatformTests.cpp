#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"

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

TEST(Screen, TheMouseReachesAWindowWithoutADisplayInItsPixels) {
  Testing::Driver driver;
  driver.Resize({300, 500});
  Window& window = App().Get<Screen>().GetWindow();
  const Input& input = App().Get<Input>();
  window.Report({Window::MouseReport::Kind::Motion, {10, 20}});
  window.Report({Window::MouseReport::Kind::Press, {10, 20}});
  driver.RunFrames();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(10.5f, 479.5f)) << "From the top-left, at the middle of the pixel";
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

  driver.Resize({600, 1000});
  window.Report({Window::MouseReport::Kind::Motion, {599, 0}});
  window.Report({Window::MouseReport::Kind::Release, {599, 0}});
  driver.RunFrames(2);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(599.5f, 999.5f)) << "The window follows the screen's size";
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(Screen, ARequestToCloseTheWindowIsToldAsItsClosingWhateverOtherSurfaceIsOpen) {
  // The warm-up opens a hidden surface of its own, after which the window system's request no longer ends the
  // application by itself.
  Testing::Driver driver{
      {.configure = [](ApplicationSettings& settings) { settings.Options<GraphicsOptions>().warmUp = true; }}};
  App().Get<Graphics>().Screenshot();
  Window& window = App().Get<Screen>().GetWindow();
  Input& input = App().Get<Input>();
  EXPECT_FALSE(window.Poll(input).closed);
  window.ReportClosing();
  EXPECT_TRUE(window.Poll(input).closed);
}

TEST(Platform, SaysOnceForEachAddressThatNoBrowserCanShowIt) {
  Testing::Driver driver;
  for (const char* address : {"https://example.org/privacy", "https://example.org/privacy", "https://example.org/b"})
    Platform::OpenAddress(address);
  EXPECT_EQ(driver.CountLogged("No browser can be started here, so https://example.org/privacy is not shown"), 1);
  EXPECT_EQ(driver.CountLogged("No browser can be started here, so https://example.org/b is not shown"), 1);
}
