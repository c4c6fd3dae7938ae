/*
 * Drives a real application from a test: it finds objects by path, sends input through the window
 * or the input queue, and reads back texts, pictures and the log. The application moves on only
 * when a method runs frames. Taps and waits look again after every frame until what they want is
 * there or the time is up, and then Fail throws with a report. The log, the clock and the data
 * folder belong to the driver and outlive the application, which Restart replaces.
 */
#include "support/Driver.h"

#include "engine/base/Strings.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Control.h"
#include "engine/canvas/PointerRouter.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Text.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

namespace Testing {

using namespace Engine;

namespace {

constexpr double TapPatience = 5;
constexpr std::size_t LogTail = 25;

std::filesystem::path MakeTemporaryFolder() {
  std::string name = std::filesystem::temp_directory_path() / "kivo4-test-XXXXXX";
  if (!mkdtemp(name.data()))
    throw IOException("No temporary folder could be made.");
  return name;
}

// The result goes into a file name, and GoogleTest puts slashes into the names of parameterised
// tests. Outside a test there is no current one, hence the fallback.
std::string CurrentTestName() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return test ? Replace(fmt::format("{}.{}", test->test_suite_name(), test->name()), "/", "-") : "driver";
}

// Names in a path have to appear in that order from the top down, but levels in between may be
// left out: OneVsOneTab/Cancel finds a Cancel at any depth below the tab. An inactive object hides
// everything under it. The span is a copy, so a name used up here is still wanted among the
// siblings.
void CollectMatches(GameObject& object, std::span<const std::string> names, std::vector<Ref<GameObject>>& matches) {
  if (!object.ActiveSelf())
    return;
  if (object.Name() == names.front() || object.Name() == names.front() + "(Clone)") {
    if (names.size() == 1)
      matches.emplace_back(&object);
    else
      names = names.subspan(1);
  }
  for (const auto& child : object.ChildrenView())
    CollectMatches(*child, names, matches);
}

std::vector<Ref<Text>> VisibleLabels() {
  std::vector<Ref<Text>> labels;
  for (const Ref<Canvas>& canvas : Scenes::FindAll<Canvas>())
    if (canvas->IsActiveAndEnabled() && canvas->IsRoot())
      for (const Ref<Graphic>& graphic : canvas->VisibleGraphics())
        if (const Ref<Text> label = graphic.As<Text>(); label && !label->GetText().empty())
          labels.push_back(label);
  return labels;
}

Rect ScreenRectOf(const GameObject& object) {
  const Ref<RectTransform> rect = object.GetComponentInChildren<RectTransform>();
  if (!rect)
    throw DriverFailure(object.Path() + " is on no canvas; tap a point instead.");
  return rect->ScreenRect();
}

/// Why a tap on its middle would not reach it, or nothing.
std::string Obstacle(GameObject& object) {
  if (!object.ActiveInHierarchy())
    return "is not active";
  const Vec2 point = ScreenRectOf(object).Center();
  if (!Rect::Between({}, Screen::Size()).Contains(point))
    return fmt::format("is off screen at ({:.0f}, {:.0f})", point.x, point.y);
  const Ref<GameObject> hit = App().Get<CanvasSystem>().HitTest(point);
  if (!hit)
    return "does not take the pointer";
  const Ref<GameObject> receiver = PointerRouter::PressTarget(hit);
  // A button's label may not be what the pointer hits; it counts as reachable when the hit and the
  // label hand the press to the same object.
  const bool labelsReceiver = receiver && receiver == PointerRouter::PressTarget(&object);
  if (!hit->IsWithin(object) && !labelsReceiver)
    return "is covered by " + hit->Path();
  if (const Ref<Control> control = receiver ? receiver->GetComponent<Control>() : nullptr;
      control && !control->IsUsable())
    return "is not interactable";
  return {};
}

void ScrollTo(GameObject& object) {
  const Ref<RectTransform> rect = object.GetComponentInChildren<RectTransform>();
  // Nested views are all moved, the innermost first. A view is left alone when the object is in it
  // but outside its content, as scrolling would not move the object.
  for (Ref<GameObject> above = object.Parent(); above; above = above->Parent())
    if (const auto view = above->GetComponent<ScrollView>(); view && view->IsActiveAndEnabled())
      if (object.IsWithin(view->Content()->Owner()))
        view->Reveal(*rect);
}

/// The objects that canvases hold, such as the open panels.
std::vector<std::string> ActivePanels() {
  std::vector<std::string> names;
  for (const Ref<Canvas>& canvas : Scenes::FindAll<Canvas>())
    for (const Ref<GameObject>& child : canvas->Owner().Children())
      for (const Ref<GameObject>& panel : child->Name() == "Offset" ? child->Children() : std::vector{child})
        if (panel->ActiveSelf() && canvas->IsRoot())
          names.push_back(panel->Name());
  return names;
}

} // namespace

Driver::Driver(DriverOptions given) : options(std::move(given)), dataFolder(MakeTemporaryFolder()) {
  previousSink =
      Log::SetSink([this, echo = std::getenv("KIVO4_LOG") != nullptr](Severity severity, std::string_view text) {
        const std::scoped_lock lock(logMutex);
        log.push_back({severity, std::string(text)});
        if (echo)
          fmt::print(stderr, "{}\n", text);
      });
  try {
    Start();
  } catch (...) {
    // A constructor that throws gets no destructor call, so the sink and the folder are dealt with
    // here.
    CleanUp();
    throw;
  }
}

// Closing first lets errors logged during shutdown count as well. Once the old sink is back, the
// log no longer grows and is read without the lock.
Driver::~Driver() {
  CleanUp();
  std::map<std::string, int> unexpected;
  for (const LogLine& line : log)
    if (line.severity == Severity::Error && !line.claimed &&
        std::ranges::none_of(allowedErrors, [&line](const std::string& part) { return Contains(line.text, part); }))
      ++unexpected[line.text];
  for (const auto& [text, count] : unexpected)
    ADD_FAILURE() << "Unexpected error in the log (" << count << "x): " << text;
}

// The clock, the folder and the options are the driver's own, so a second start goes on with the
// same time and saved data. The test's configure runs last and can override anything set before
// it.
void Driver::Start() {
  ApplicationSettings settings;
  settings.clock = clock;
  settings.seed = options.seed;
  settings.dataFolder = dataFolder;
  settings.catalogues = {ProgramFolder() / "catalogue.json", ProgramFolder() / "test-catalogue.json"};
  settings.Options<ScreenOptions>().size = options.screen;
  if (options.configure)
    options.configure(settings);
  application = std::make_unique<Application>(std::move(settings));
}

// Has to run while the application still exists, since its Graphics holds the list; each look
// drawn but not covered by the warm-up fails the test.
void Driver::CheckLooks() const {
  if (!application)
    return;
  for (const Device::Look& look : application->Get<Graphics>().LooksNotWarmedUp())
    ADD_FAILURE() << fmt::format("The warm-up does not draw in a look drawn here: target {}, blended {}, depth tested "
                                 "{}, written {}, textures {} and {}, offset {}, with \"{}\"",
                                 static_cast<int>(look.target), look.blended, look.depthTested, look.depthWritten,
                                 static_cast<int>(look.units[0]), static_cast<int>(look.units[1]), look.offset,
                                 look.definitions);
}

// The application goes before the sink, which still has to catch its last messages, and before the
// folder, which it may be using. Removal takes an error code because this also runs in the
// destructor, where an exception would end the program.
void Driver::CleanUp() {
  CheckLooks();
  application.reset();
  Log::SetSink(previousSink);
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder, ignored);
}

void Driver::Restart() {
  CheckLooks();
  application.reset();
  ++options.seed;
  Start();
}

void Driver::CloseWindow() {
  application->Quit();
  while (!application->HasQuit())
    RunFrames();
  application.reset();
}

Ref<GameObject> Driver::Spawn(std::string_view json, const Ref<GameObject>& parent) {
  const std::shared_ptr<Template> read = Template::Read(Json::parse(json), "Spawned");
  // Kept inactive until it has the template's own name, so that no component wakes under a
  // temporary one; the template's active state is applied last.
  const Ref<GameObject> object = Instantiate(read->Root(), parent, {.active = false});
  object->SetName(read->Root()->Name());
  object->SetActive(read->Root()->ActiveSelf());
  return object;
}

Ref<GameObject> Driver::SpawnOnCanvas(std::string_view json) {
  if (!canvas)
    canvas = Spawn(R"({"name": "Canvas", "Canvas": {}, "CanvasScaler": {},
                       "children": [{"name": "Offset", "rect": {}, "SafeAreaFitter": {}}]})");
  return Spawn(json, canvas->Child(0));
}

// Time

void Driver::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i)
    application->RunFrame();
}

void Driver::RunFor(double seconds) {
  // The small margin absorbs rounding. At 50 frames a second, 0.5 s is 25 frames; if the clock had
  // summed to 0.4999999, a 26th would run without it.
  for (const double end = clock->Seconds() + seconds - 1e-6; clock->Seconds() < end;)
    RunFrames();
}

void Driver::WaitUntil(const Condition& condition, std::string_view what, double seconds) {
  // The condition is tried before any frame and before the deadline, so one that already holds
  // costs no time and one that comes true on the last frame still counts.
  for (const double end = clock->Seconds() + seconds; !condition(); RunFrames())
    if (clock->Seconds() >= end)
      Fail(fmt::format("Waited {} s in vain for {}.", seconds, what));
}

Ref<GameObject> Driver::WaitFor(std::string_view path, double seconds) {
  WaitUntil([&] { return static_cast<bool>(TryFind(path)); }, path, seconds);
  return Find(path);
}

void Driver::WaitUntilGone(std::string_view path, double seconds) {
  // Gone also means switched off, as inactive objects are not found.
  WaitUntil([&] { return !TryFind(path); }, fmt::format("{} to go", path), seconds);
}

void Driver::WaitForText(std::string_view part, double seconds) {
  WaitUntil([&] { return Sees(part); }, fmt::format("the text \"{}\"", part), seconds);
}

// Finding

std::vector<Ref<GameObject>> Driver::FindAll(std::string_view path) const {
  const std::vector<std::string> names = Split(path, '/');
  std::vector<Ref<GameObject>> matches;
  for (const Ref<GameObject>& root : Scenes::Roots())
    CollectMatches(*root, names, matches);
  return matches;
}

Ref<GameObject> Driver::TryFind(std::string_view path) const {
  const std::vector<Ref<GameObject>> matches = FindAll(path);
  return matches.empty() ? nullptr : matches.front();
}

Ref<GameObject> Driver::Find(std::string_view path) const {
  const Ref<GameObject> found = TryFind(path);
  if (!found)
    Fail(fmt::format("There is no active {}.", path));
  return found;
}

Vec2 Driver::CenterOf(std::string_view path) const {
  return ScreenRectOf(*Find(path)).Center();
}

// Tapping

void Driver::Tap(std::string_view path) {
  TapOneOf([&] { return FindAll(path); }, path);
}

void Driver::Tap(const Ref<GameObject>& object) {
  TapOneOf([&] { return std::vector(object ? 1 : 0, object); }, object->Path());
}

void Driver::TapText(std::string_view text) {
  const auto labelled = [text] {
    std::vector<Ref<GameObject>> objects;
    for (const Ref<Text>& label : Scenes::FindAll<Text>())
      if (label->PlainText() == text)
        objects.emplace_back(&label->Owner());
    return objects;
  };
  TapOneOf(labelled, fmt::format("\"{}\"", text));
}

bool Driver::CanTap(std::string_view path) const {
  return std::ranges::any_of(FindAll(path), [](const Ref<GameObject>& object) { return Obstacle(*object).empty(); });
}

// Looks afresh each frame, since objects may move or be replaced. One that can be reached as it is
// comes before one that has to be scrolled to. It is tapped when its centre has moved less than 2
// since it was last seen free: with centres at x 100, 130 and 131 the tap falls on the third look.
// When time runs out, a reachable object is tapped even if it moves, and an obstructed one is
// reported.
void Driver::TapOneOf(const Candidates& candidates, std::string_view what) {
  std::optional<Vec2> lastSeenAt;
  for (const double end = clock->Seconds() + TapPatience;; RunFrames()) {
    const std::vector<Ref<GameObject>> objects = candidates();
    const auto isFree = [](const Ref<GameObject>& object) { return Obstacle(*object).empty(); };
    auto free = std::ranges::find_if(objects, isFree);
    if (free == objects.end())
      free = std::ranges::find_if(objects,
                                  [&](const Ref<GameObject>& object) { return ScrollTo(*object), isFree(object); });

    const bool outOfTime = clock->Seconds() >= end;
    if (free != objects.end()) {
      // One that bobs for ever is tapped in the end, as a player would.
      const Vec2 point = ScreenRectOf(**free).Center();
      if (outOfTime || (lastSeenAt && glm::distance(*lastSeenAt, point) < 2))
        return TapAt(point);
      lastSeenAt = point;
    } else if (outOfTime) {
      Fail(fmt::format("Cannot tap {}: it {}.", what, objects.empty() ? "is not there" : Obstacle(*objects.front())));
    }
  }
}

// Raw input

void Driver::Post(InputEvent event) {
  Input& input = application->Get<Input>();
  input.Post(std::move(event));
  // At least one frame runs, and more until the queue is empty, so the event has been taken in
  // when the call returns.
  do
    RunFrames();
  while (input.HasQueuedEvents());
}

// The finger counts y upwards and the window downwards: on a screen 1000 high, a finger at (10.6,
// 300.2) is reported at pixel (10, 699).
void Driver::Mouse(Window::MouseReport::Kind kind) {
  Window& window = application->Get<Screen>().GetWindow();
  // As the window system reports it: whole pixels of the window, from its top-left corner. A press comes where the
  // mouse already is.
  const glm::ivec2 point(glm::floor(Vec2(finger.x, Screen::Size().y - finger.y)));
  if (kind == Window::MouseReport::Kind::Press)
    window.Report({Window::MouseReport::Kind::Motion, point});
  window.Report({kind, point});
  const Input& input = application->Get<Input>();
  do
    RunFrames();
  while (input.HasQueuedEvents());
}

void Driver::TapAt(Vec2 point) {
  PressAt(point);
  Release();
}

void Driver::PressAt(Vec2 point) {
  finger = point;
  Mouse(Window::MouseReport::Kind::Press);
}

void Driver::MoveTo(Vec2 point, double seconds) {
  const Vec2 from = finger;
  // One step for each frame of the given time: 0.5 s at 60 frames a second makes 30. Zero seconds
  // still makes one step, straight to the point.
  const int steps = std::max(1, static_cast<int>(std::lround(seconds * application->Settings().framesPerSecond)));
  for (int step = 1; step <= steps; ++step) {
    finger = Lerp(from, point, static_cast<float>(step) / static_cast<float>(steps));
    Mouse(Window::MouseReport::Kind::Motion);
  }
}

void Driver::GlideTo(Vec2 point, double seconds, double secondsEachStep) {
  const Vec2 from = finger;
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / secondsEachStep)));
  for (int step = 1; step <= steps; ++step) {
    finger = Lerp(from, point, static_cast<float>(step) / static_cast<float>(steps));
    Mouse(Window::MouseReport::Kind::Motion);
    // Mouse has used up a frame already, so only the rest of the step is waited for: at 60 frames
    // a second, a step of 0.1 s is one frame and then five.
    RunFor(secondsEachStep - 1.0 / application->Settings().framesPerSecond);
  }
}

void Driver::Release() {
  Mouse(Window::MouseReport::Kind::Release);
}

void Driver::Drag(Vec2 from, Vec2 to, double seconds) {
  PressAt(from);
  MoveTo(to, seconds);
  Release();
}

void Driver::Wheel(Vec2 point, float notches) {
  // The wheel event carries no position, so the pointer has to be there first.
  MoveTo(point);
  Post(WheelEvent{{0, notches}});
}

void Driver::Type(std::string_view text) {
  Post(TextEvent{std::string(text)});
}

void Driver::PressKey(Key key) {
  HoldKey(key);
  HoldKey(key, false);
}

void Driver::HoldKey(Key key, bool down) {
  Post(KeyEvent{key, down});
}

// Only the signs of the direction count, and only keys whose state changes are sent, so a zero
// direction lets go of all four. Both keys of a diagonal are posted before the frame runs.
void Driver::Tilt(Vec2 direction) {
  Input& input = application->Get<Input>();
  const std::array<std::pair<Key, bool>, 4> arrows{{{Key::Left, direction.x < 0},
                                                    {Key::Right, direction.x > 0},
                                                    {Key::Down, direction.y < 0},
                                                    {Key::Up, direction.y > 0}}};
  for (const auto& [key, down] : arrows)
    if (input.KeyHeld(key) != down)
      input.Post(KeyEvent{key, down});
  RunFrames();
}

void Driver::Shake(double seconds) {
  HoldKey(Key::Space);
  RunFor(seconds);
  HoldKey(Key::Space, false);
}

void Driver::Resize(Vec2 screen) {
  // Kept in the options too, so that Restart opens at the new size.
  options.screen = screen;
  Screen::Resize(static_cast<int>(screen.x), static_cast<int>(screen.y));
  RunFrames();
}

// Looking

std::vector<std::string> Driver::VisibleTexts(std::string_view below) const {
  const Ref<GameObject> top = below.empty() ? nullptr : Find(below);
  std::vector<std::string> texts;
  for (const Ref<Text>& label : VisibleLabels())
    if (!top || label->Owner().IsWithin(*top))
      texts.push_back(label->PlainText());
  return texts;
}

bool Driver::Sees(std::string_view part) const {
  return std::ranges::any_of(VisibleTexts(), [part](const std::string& text) { return Contains(text, part); });
}

std::string Driver::TextOf(std::string_view path) const {
  const Ref<Text> label = Find(path)->GetComponentInChildren<Text>();
  if (!label)
    Fail(fmt::format("{} has no label.", path));
  return label->PlainText();
}

Bitmap Driver::Screenshot() const {
  return application->Get<Graphics>().Screenshot();
}

std::filesystem::path Driver::SaveScreenshot(std::string_view name) const {
  const char* given = std::getenv("KIVO4_SHOTS");
  const std::filesystem::path file = (given ? given : ProgramFolder() / "shots") / fmt::format("{}.png", name);
  Screenshot().SavePng(file);
  return file;
}

// The log

int Driver::CountLogged(std::string_view part) const {
  const std::scoped_lock lock(logMutex);
  return static_cast<int>(
      std::ranges::count_if(log, [part](const LogLine& line) { return Contains(line.text, part); }));
}

int Driver::TakeErrors(std::string_view part) {
  const std::scoped_lock lock(logMutex);
  int taken = 0;
  // A claimed error is not reported by the destructor and not counted again. The exchange comes
  // last in the condition, so only lines that match are marked.
  for (LogLine& line : log)
    if (line.severity == Severity::Error && Contains(line.text, part) && !std::exchange(line.claimed, true))
      ++taken;
  return taken;
}

// The picture is taken before the lock, so that whatever drawing logs can still pass the sink,
// which takes the same lock. If it cannot be saved, the report says so and the first problem is
// still the one thrown. VisibleTexts is asked without a path, as one that finds nothing would lead
// back here.
void Driver::Fail(std::string_view problem) const {
  std::string report = fmt::format("{}\nActive panels: {}\nVisible texts: {}\n", problem,
                                   fmt::join(ActivePanels(), ", "), fmt::join(VisibleTexts(), " | "));
  try {
    report += fmt::format("Screenshot: {}\n", SaveScreenshot("failed-" + CurrentTestName()).string());
  } catch (const std::exception& exception) {
    report += fmt::format("No screenshot: {}\n", exception.what());
  }
  const std::scoped_lock lock(logMutex);
  report += "The log ends:";
  for (const LogLine& line : std::span(log).last(std::min(log.size(), LogTail)))
    report += "\n  " + line.text;
  throw DriverFailure(report);
}

} // namespace Testing
