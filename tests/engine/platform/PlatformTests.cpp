#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"

#include "support/Driver.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace Engine;

namespace {

bool CanStartOwnDisplay() {
  return std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") == 0;
}

/// Starts a display of its own, which ends when its last client leaves, and gives its name; empty when it fails.
std::string StartOwnDisplay() {
  FILE* server = popen("Xvfb -displayfd 1 -terminate -nolisten tcp -screen 0 640x480x24 2>/dev/null", "r");
  char number[16] = {};
  if (!server || !std::fgets(number, sizeof number, server))
    return {};
  return ":" + std::string(number, std::strcspn(number, "\n"));
}

} // namespace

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

TEST(Window, OneOpenWithoutADisplayOutlastsHundredsOfOthersOpenedAndClosed) {
  // As in a run of many tests, each with a window of its own.
  const std::unique_ptr<Window> kept = Window::Offscreen({64, 32});
  for (int other = 0; other < 300; ++other)
    Window::Offscreen({8, 8});
  EXPECT_EQ(kept->PixelSize(), glm::ivec2(64, 32));
}

TEST(Platform, SaysOnceForEachAddressThatNoBrowserCanShowIt) {
  Testing::Driver driver;
  for (const char* address : {"https://example.org/privacy", "https://example.org/privacy", "https://example.org/b"})
    Platform::OpenAddress(address);
  EXPECT_EQ(driver.CountLogged("No browser can be started here, so https://example.org/privacy is not shown"), 1);
  EXPECT_EQ(driver.CountLogged("No browser can be started here, so https://example.org/b is not shown"), 1);
}

TEST(Window, OneDestroyedByAnotherProgramIsToldAsClosedAndTheProgramGoesOnAsItChooses) {
  if (!CanStartOwnDisplay())
    GTEST_SKIP() << "Xvfb and xdotool are needed to destroy a window from outside.";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string display = StartOwnDisplay();
        if (display.empty())
          std::_Exit(2);
        setenv("DISPLAY", display.c_str(), 1);
        Input input;
        bool closed = false;
        {
          Window window("Destroyed outright", {200, 300});
          window.Present();
          window.Poll(input);
          const std::string destroy =
              "DISPLAY=" + display + " xdotool search --name '^Destroyed outright$' windowclose";
          if (std::system(destroy.c_str()) != 0)
            std::_Exit(3);
          // The game goes on drawing until it hears of it.
          for (int frame = 0; frame < 200 && !closed; ++frame) {
            window.Present();
            closed = window.Poll(input).closed;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
          if (!window.IsGone())
            std::_Exit(4);
        }
        // What was still on its way to the window comes back while the next one opens.
        Window("Next", {200, 300}).Present();
        std::_Exit(closed ? 0 : 5);
      },
      testing::ExitedWithCode(0), "");
}
