/*
 * Turns the command line into settings and plays the game, either in a window until it ends or
 * offscreen for a set number of frames that end in a PNG. `main` fills in defaults, lets the
 * parser overwrite them and hands the result to `Play`. Slow parts start on other threads, and
 * `Play` collects them before the first scene or preview is loaded.
 */
#include "app/GameLaunch.h"
#include "app/game/Preview.h"
#include "core/content/RuntimeAddressableVariables.h"
#include "engine/audio/SoundDevice.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/ContentDelivery.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/storage/Files.h"

#include <CLI/CLI.hpp>
#include <future>
#include <random>

using namespace Engine;
using namespace Kivo4;

namespace {

/// What the command line asks for besides the application's settings.
struct Request {
  PreviewOptions preview;
  std::string screenshot;
  int frames = 30;
};

// Binds the options straight to fields of `settings` and `request`. The parser writes through
// these references later, in `parse`, so both objects must stay alive and in place until then.
void DescribeOptions(CLI::App& line, ApplicationSettings& settings, Request& request) {
  auto& screen = settings.Options<ScreenOptions>();
  auto& platform = settings.Options<PlatformOptions>();
  auto& launch = settings.Options<LaunchOptions>();
  const std::map<std::string, RuntimePlatform> platforms{{"android", RuntimePlatform::Android},
                                                         {"ios", RuntimePlatform::IOS},
                                                         {"desktop", RuntimePlatform::Desktop},
                                                         {"editor", RuntimePlatform::Editor}};

  line.set_version_flag("--version", "Kivo4 " KIVO4_VERSION);
  line.add_option("--data-dir", settings.dataFolder, "Where accounts, saves and preferences are kept")
      ->type_name("FOLDER");
  // "720x1280" is split at the x into 720 and 1280, and both numbers must lie between 1 and 8192.
  // The range's own description is blanked to keep it out of the help text.
  line.add_option_function<std::array<int, 2>>(
          "--size", [&screen](const auto& size) { screen.size = {size[0], size[1]}; }, "The window's size (540x960)")
      ->delimiter('x')
      ->check(CLI::Range(1, 8192).description(""))
      ->type_name("WxH");
  line.add_option("--language", platform.language, "The device's language: en, fr, de, it or es");
  line.add_option("--server", launch.server, "Play on this host instead of the embedded one")->type_name("URL");
  line.add_option("--title-id", launch.titleId, "The title on that host")->capture_default_str();
  line.add_option_function<std::string>(
          "--content-host",
          [&settings](const auto& host) {
            settings.Options<ContentOptions>().remoteRoot =
                Utilities::RuntimeAddressableVariables::BaseAddressableUrl(host);
          },
          "Download content that was not shipped from here")
      ->type_name("HOST");

  const std::string developers = "For developers";
  line.add_option("--seed", settings.seed, "Seeds the random numbers")->group(developers);
  // The map is captured by value because the callback runs during `parse`, after this function has
  // returned. `IsMember` turns unknown names away, so `at` finds its entry.
  line.add_option_function<std::string>(
          "--platform", [&platform, platforms](const auto& name) { platform.platform = platforms.at(name); },
          "What the game is told it runs on (android)")
      ->check(CLI::IsMember(platforms))
      ->group(developers);
  line.add_flag("--development", platform.developmentBuild, "Behave as a development build")->group(developers);
  line.add_flag("--allow-developers", launch.allowDevelopers, "The embedded host grants developer rights")
      ->group(developers);
  // Takes effect while the line is parsed, and so already covers what is logged as the game
  // starts.
  line.add_flag_callback("--verbose", [] { Log::SetThreshold(Severity::Debug); }, "Log everything")->group(developers);
  auto* screenshot = line.add_option("--screenshot", request.screenshot, "Run without a window, write a PNG and end")
                         ->type_name("FILE")
                         ->group(developers);
  // `needs` makes the parser refuse this option without --screenshot, as the count has no meaning
  // in a window. The preview's options below are tied to --preview in the same way.
  line.add_option("--frames", request.frames, "Frames to run before the screenshot")
      ->capture_default_str()
      ->needs(screenshot)
      ->group(developers);
  auto* preview = line.add_option("--preview", request.preview.subject, "Show one scene, template, mesh or drawing")
                      ->type_name("KEY|FILE")
                      ->group(developers);
  line.add_option("--show", request.preview.show, "Objects to switch on in the preview")
      ->needs(preview)
      ->group(developers);
  line.add_option("--hide", request.preview.hide, "Objects to switch off in the preview")
      ->needs(preview)
      ->group(developers);
  line.add_option("--trigger", request.preview.triggers, "Animator triggers to set in the preview")
      ->needs(preview)
      ->group(developers);
  line.add_option("--turn", request.preview.turn, "Degrees to go around a previewed model")
      ->needs(preview)
      ->group(developers);
}

// Takes the settings by value, since they are completed here and then moved into the application.
int Play(ApplicationSettings settings, const Request& request) {
  const bool windowed = request.screenshot.empty();
  settings.Options<ScreenOptions>().mode = windowed ? DisplayMode::Window : DisplayMode::Offscreen;
  settings.Options<GraphicsOptions>().warmUp = true;
  // The speakers open, and the embedded host starts, while the window does: the audio takes its device at its first
  // sound, and the game its transport at its first call, after all three.
  std::future<std::shared_ptr<SoundDevice>> speakers;
  // Without a window no speakers are opened, and a virtual clock set to the present time takes the
  // system clock's place. It must be set before `WireGame`, which passes the settings' clock to
  // the embedded host.
  if (windowed)
    speakers = std::async(std::launch::async, SoundDevice::OpenSpeakers);
  else
    settings.clock = std::make_shared<VirtualClock>(SystemClock().UnixMicroseconds() / 1'000'000);
  // Comes before the host is started, because the host keeps its data in a folder below this one.
  // An unusable folder thus ends the start early.
  Files::RequireWritableFolder(settings.dataFolder);
  // Has to precede the move of the settings into the application, as it also fills in the title
  // and the catalogues.
  std::future<std::shared_ptr<HttpTransport>> backEnd = WireGame(settings);

  Application application(std::move(settings));
  // The window opens in the sky of the splash, whose own first picture follows.
  application.Settings().Options<GraphicsOptions>().launchColor = AssetResolver().FindColor("sky");
  // The local settings have been moved from, so later additions go through the application's own.
  // An invalid future means that no speakers were asked for.
  if (speakers.valid())
    application.Settings().Provide(speakers.get());
  // Waits for the host if it is still starting, and rethrows its failure for `main` to report. The
  // transport must be in place before the game below makes its first call.
  if (backEnd.valid())
    application.Settings().Provide(backEnd.get());
  request.preview.subject.empty() ? StartGame() : ShowPreview(request.preview);
  if (windowed)
    return application.Run();

  // The frames are run by hand here instead of by `Run`, so the picture shows the state after
  // exactly that many: 30 by default, and none for 0.
  for (int frame = 0; frame < request.frames; ++frame)
    application.RunFrame();
  Graphics& graphics = application.Get<Graphics>();
  graphics.Screenshot().SavePng(request.screenshot);
  fmt::print("{}: {} draw calls, {} triangles\n", request.screenshot, graphics.DrawCalls(), graphics.Triangles());
  return EXIT_SUCCESS;
}

} // namespace

int main(int count, char** arguments) {
  CLI::App line("Kivo4, a party game. Play with the mouse; arrows or WASD tilt, Space shakes, Escape goes back.",
                "kivo4");
  // `line` is declared outside the block so that the handler for help and version can still use
  // it.
  try {
    ApplicationSettings settings;
    settings.dataFolder = Files::DefaultDataFolder("kivo4");
    // A fresh seed for each start, unless --seed replaces it. These defaults must be set before
    // `parse`, which would otherwise have its values overwritten.
    settings.seed = std::random_device()();
    settings.Options<PlatformOptions>().language = Platform::DesktopLanguage();
    Request request;
    DescribeOptions(line, settings, request);
    line.parse(count, arguments);
    return Play(std::move(settings), request);
  } catch (const CLI::Success& helpOrVersion) {
    // --help and --version arrive as exceptions too. This handler must stand before the general
    // one, whose type is a base of `CLI::Success`; otherwise asking for help would end as a
    // failure.
    return line.exit(helpOrVersion);
  } catch (const std::exception& problem) {
    // Mistakes on the command line end here as well, along with failures while starting or
    // playing: one line on stderr and a failing exit status.
    fmt::print(stderr, "kivo4: {}\n", problem.what());
    return EXIT_FAILURE;
  }
}
