#pragma once

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

#include <mutex>

namespace Testing {

/// What the driver throws when it cannot do as it is asked, which fails the test.
ENGINE_EXCEPTION(DriverFailure);

struct DriverOptions {
  Engine::Vec2 screen{540, 960};
  std::uint64_t seed = 1;
  /// Called before each start of the application, to hand it transports and options.
  std::function<void(Engine::ApplicationSettings&)> configure;
};

/// Runs an application with the game's content on a virtual clock in a temporary data folder, and plays it as a player
/// would. An error in the log that the test has not claimed fails the test when the driver ends, and so does a look
/// that the device drew in and that the warm-up does not draw.
///
/// A path is names joined by "/", each at any depth below the one before: "Settings/Close". "(Clone)" may be left out,
/// and only active objects count. With KIVO4_LOG set, the log is printed as it is written.
class Driver {
public:
  using Condition = std::function<bool()>;

  explicit Driver(DriverOptions options = {});
  Driver(const Driver&) = delete;
  ~Driver();

  /// Ends the application and starts another on the same data folder and clock, with the next seed.
  void Restart();
  /// As a player closes the window: asks the application to quit, and runs the frames that it takes to end. Only
  /// `Restart` may follow.
  void CloseWindow();
  const std::filesystem::path& DataFolder() const { return dataFolder; }
  Engine::VirtualClock& Clock() const { return *clock; }

  /// Makes an object from content JSON.
  Engine::Ref<Engine::GameObject> Spawn(std::string_view json, const Engine::Ref<Engine::GameObject>& parent = {});
  /// The same on a canvas that is scaled like the game's.
  Engine::Ref<Engine::GameObject> SpawnOnCanvas(std::string_view json);

  void RunFrames(int frames = 1);
  void RunFor(double seconds);
  /// Fails after `seconds` of the virtual clock, with what is on screen, the log's tail and a screenshot.
  void WaitUntil(const Condition& condition, std::string_view what = "a condition", double seconds = 30);
  Engine::Ref<Engine::GameObject> WaitFor(std::string_view path, double seconds = 30);
  void WaitUntilGone(std::string_view path, double seconds = 30);
  void WaitForText(std::string_view part, double seconds = 30);
  /// The task's result, or its error thrown.
  template <class T> T Await(Engine::Task<T> task, double seconds = 30) {
    WaitUntil([&task] { return task.IsDone(); }, "a task", seconds);
    return task.Result();
  }

  /// The first match in the order of the hierarchy, or none.
  Engine::Ref<Engine::GameObject> TryFind(std::string_view path) const;
  std::vector<Engine::Ref<Engine::GameObject>> FindAll(std::string_view path) const;
  Engine::Ref<Engine::GameObject> Find(std::string_view path) const;
  template <class T> Engine::Ref<T> Get(std::string_view path) const { return Find(path)->GetComponent<T>(); }

  /// Waits a few seconds for a match to be usable, uncovered and at rest, scrolling to it if need be, and taps its
  /// middle. Fails otherwise, and says what is in the way.
  void Tap(std::string_view path);
  void Tap(const Engine::Ref<Engine::GameObject>& object);
  /// The same for the label that reads exactly so.
  void TapText(std::string_view text);
  bool CanTap(std::string_view path) const;

  /// Points are screen pixels from the bottom-left. Each of these runs the frames it takes. The pointer goes the way of
  /// a mouse over a window, in whole pixels and through the window's own translation of them.
  void TapAt(Engine::Vec2 point);
  void PressAt(Engine::Vec2 point);
  void MoveTo(Engine::Vec2 point, double seconds = 0);
  /// Moves as a mouse does: a small step every few hundredths of a second, the finger resting in the frames between.
  void GlideTo(Engine::Vec2 point, double seconds, double secondsEachStep = 0.035);
  void Release();
  /// Lets go while moving, so a list coasts on.
  void Drag(Engine::Vec2 from, Engine::Vec2 to, double seconds = 0.25);
  void Wheel(Engine::Vec2 point, float notches);
  Engine::Vec2 CenterOf(std::string_view path) const;

  void Type(std::string_view text);
  void PressKey(Engine::Key key);
  void HoldKey(Engine::Key key, bool down = true);
  void Back() { PressKey(Engine::Key::Escape); }
  /// Holds the arrow keys that point this way, until it is given zero.
  void Tilt(Engine::Vec2 direction);
  void Shake(double seconds);
  void Resize(Engine::Vec2 screen);

  /// Of labels that are on screen and neither clear nor cut off, without markup. Covered ones count.
  std::vector<std::string> VisibleTexts(std::string_view below = {}) const;
  bool Sees(std::string_view part) const;
  /// Of the first label on or below the object.
  std::string TextOf(std::string_view path) const;

  /// Nothing is drawn but when one is taken.
  Engine::Bitmap Screenshot() const;
  /// Writes "<name>.png" to the folder that KIVO4_SHOTS names, or else to "shots" beside the program.
  std::filesystem::path SaveScreenshot(std::string_view name) const;

  /// How many lines of any severity hold this text.
  int CountLogged(std::string_view part) const;
  /// Claims the errors so far that hold this text, and gives their number.
  int TakeErrors(std::string_view part);
  /// Errors that hold this text, past or future, do not fail the test.
  void AllowErrors(std::string part) { allowedErrors.push_back(std::move(part)); }

  /// Throws, adding what is on screen and the log's tail.
  [[noreturn]] void Fail(std::string_view problem) const;

private:
  struct LogLine {
    Engine::Severity severity;
    std::string text;
    bool claimed = false;
  };
  using Candidates = std::function<std::vector<Engine::Ref<Engine::GameObject>>()>;

  void Start();
  /// Fails the test for each look that the device drew in and that the game's warm-up does not draw.
  void CheckLooks() const;
  void CleanUp();
  void TapOneOf(const Candidates& candidates, std::string_view what);
  void Post(Engine::InputEvent event);
  void Mouse(Engine::Window::MouseReport::Kind kind);

  DriverOptions options;
  std::filesystem::path dataFolder;
  std::shared_ptr<Engine::VirtualClock> clock = std::make_shared<Engine::VirtualClock>();
  mutable std::mutex logMutex;
  std::vector<LogLine> log;
  std::vector<std::string> allowedErrors;
  Engine::Log::Sink previousSink;
  std::unique_ptr<Engine::Application> application;
  Engine::Ref<Engine::GameObject> canvas;
  Engine::Vec2 finger;
};

} // namespace Testing
