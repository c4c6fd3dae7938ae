#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"

#include "support/Driver.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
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

/// Runs the body in this process, on a display of its own, and ends the process with what the body answers, or with 2
/// when no display starts: for a death test, whose process alone sees the display.
[[noreturn]] void OnOwnDisplay(const std::function<int(const std::string& display)>& body) {
  const std::string display = StartOwnDisplay();
  if (display.empty())
    std::_Exit(2);
  setenv("DISPLAY", display.c_str(), 1);
  std::_Exit(body(display));
}

/// "RRGGBB" of the pixel at the middle of the display, as the window system shows it; empty when it cannot be read.
std::string MiddleOfDisplay(const std::string& display) {
  FILE* grab = popen(
      ("import -display " + display + " -window root -gravity center -crop 1x1+0+0 -depth 8 txt:- 2>/dev/null").c_str(),
      "r");
  std::string text;
  for (char part[256]; grab && std::fgets(part, sizeof part, grab);)
    text += part;
  if (grab)
    pclose(grab);
  const size_t hash = text.rfind('#');
  return hash == std::string::npos ? "" : text.substr(hash + 1, 6);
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
  const auto destroyedOutright = [](const std::string& display) {
    Input input;
    bool closed = false;
    {
      Window window("Destroyed outright", {200, 300});
      window.Present();
      window.Poll(input);
      const std::string destroy = "DISPLAY=" + display + " xdotool search --name '^Destroyed outright$' windowclose";
      if (std::system(destroy.c_str()) != 0)
        return 3;
      // The game goes on drawing until it hears of it.
      for (int frame = 0; frame < 200 && !closed; ++frame) {
        window.Present();
        closed = window.Poll(input).closed;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (!window.IsGone())
        return 4;
    }
    // What was still on its way to the window comes back while the next one opens.
    Window("Next", {200, 300}).Present();
    return closed ? 0 : 5;
  };
  EXPECT_EXIT(OnOwnDisplay(destroyedOutright), testing::ExitedWithCode(0), "");
}

TEST(Window, ItsFirstFrameShowsTheLaunchColourBeforeTheDriverCompilesAnythingAndThenThePicture) {
  if (!CanStartOwnDisplay() || std::system("command -v import >/dev/null") != 0)
    GTEST_SKIP() << "Xvfb and ImageMagick are needed to see what a window shows.";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto firstFrames = [](const std::string& display) {
    int failures = 0;
    const auto expect = [&failures](bool holds, const std::string& what) {
      if (!holds)
        fmt::print(stderr, "Not so: {}\n", what), ++failures;
    };
    // With the driver's cache, where the driver draws alone and the warm-up starts once the first picture is shown, and
    // without it, where the warm-up compiles beside the first picture: the picture is drawn alike, with what it holds.
    std::vector<Device::Holdings> held;
    for (const auto& [launch, noCache] :
         {std::pair(Color::Parse("#FF8000"), "false"), std::pair(Color::Parse("#FF8000"), "true"),
          std::pair(std::optional<Color>(), "false")}) {
      setenv("MESA_SHADER_CACHE_DISABLE", noCache, 1);
      Testing::Driver driver{{.configure = [](ApplicationSettings& settings) {
        settings.Options<ScreenOptions>().mode = DisplayMode::Window;
        settings.Options<GraphicsOptions>().warmUp = true;
      }}};
      // Set as the game sets it, once the application and its content are there.
      App().Settings().Options<GraphicsOptions>().launchColor = launch;
      Graphics& graphics = App().Get<Graphics>();
      DrawList picture;
      picture.AddRect({}, {0, 0, Screen::Size().x, Screen::Size().y}, {0, 0, 1, 1}, Color::Parse("#00FF00").value());
      const std::string told = "The first frame is on the screen.", drawn = "The first picture is on the screen.";
      bool collected = false;
      graphics.onCollect += [&] {
        graphics.Submit(picture, {});
        if (std::exchange(collected, true))
          return;
        // Before the first picture is drawn, the launch colour shows already, and nothing is compiled for it.
        if (launch)
          expect(MiddleOfDisplay(display) == "FF8000",
                 "the window shows the launch colour before the picture, not " + MiddleOfDisplay(display));
        expect(driver.CountLogged(told) == (launch ? 1 : 0), "the first frame is told of once it shows");
        expect(driver.CountLogged(drawn) == 0, "the launch colour is not told of as the first picture");
        expect(graphics.DeviceHoldings().programs == 0, "nothing is compiled before the first picture");
      };
      driver.RunFrames(1);
      expect(collected, "the first frame draws the picture");
      expect(MiddleOfDisplay(display) == "00FF00",
             "the picture shows at the end of the first frame, not " + MiddleOfDisplay(display));
      expect(driver.CountLogged(told) == 1, "the first frame is told of once");
      expect(driver.CountLogged(drawn) == 1, "the first picture is told of once it shows");
      expect(graphics.WarmingUp(), "the warm-up runs once the first picture is shown");
      if (launch)
        held.push_back(graphics.DeviceHoldings());
    }
    expect(held.size() == 2 && held[0] == held[1],
           "the first picture holds as much where the warm-up starts after it as where it starts before");
    {
      // A picture drawn before the window's first frame, such as one read back for a portrait, opened the device that
      // the frame goes on with, which holds what the frame shows.
      Testing::Driver driver{{.configure = [](ApplicationSettings& settings) {
        settings.Options<ScreenOptions>().mode = DisplayMode::Window;
        settings.Options<GraphicsOptions>() = {.warmUp = true, .launchColor = Color::Parse("#FF8000")};
      }}};
      driver.Spawn(R"({"position": [0, 0, -10], "Camera": {"orthographic": true, "clear": "Color"}})");
      driver.Spawn(R"({"MeshRenderer": {"parts": [{"box": [2, 2, 1], "color": "#0F0"}]}})");
      App().Get<Graphics>().Screenshot();
      driver.RunFrames(1);
      expect(MiddleOfDisplay(display) == "00FF00",
             "the first frame shows what was drawn before it, not " + MiddleOfDisplay(display));
    }
    return failures == 0 ? 0 : 3;
  };
  EXPECT_EXIT(OnOwnDisplay(firstFrames), testing::ExitedWithCode(0), "");
}
