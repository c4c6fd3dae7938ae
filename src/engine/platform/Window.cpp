#include "engine/platform/Window.h"

#include "engine/base/Errors.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <mutex>

namespace Engine {
namespace {

// Another program may destroy the window outright, without asking it to close. What the game still sends to it then
// comes back as errors, which Xlib's own handler answers by ending the process at once. Errors about this one window
// are taken as its end instead, and the game ends as it does when the window is closed.
std::atomic<unsigned long> watchedWindow{0};
std::atomic<bool> watchedWindowGone{false};
XErrorHandler otherErrors = nullptr;

int OnWindowSystemError(Display* display, XErrorEvent* error) {
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid != 0 &&
      error->resourceid == watchedWindow) {
    watchedWindowGone = true;
    return 0;
  }
  return otherErrors ? otherErrors(display, error) : 0;
}

/// Of a window on an X display; none elsewhere.
std::optional<unsigned long> WindowSystemIdOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return {};
  return info.info.x11.window;
}

/// Gives the window's number on the display, or 0 on another window system.
unsigned long WatchForDestruction(SDL_Window* window) {
  const auto id = WindowSystemIdOf(window);
  if (!id)
    return 0;
  static std::once_flag installed;
  std::call_once(installed, [] { otherErrors = XSetErrorHandler(OnWindowSystemError); });
  watchedWindow = *id;
  watchedWindowGone = false;
  // The window system tells of the window's destruction among its other news.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return *id;
}

bool TellsOfDestruction(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return false;
  const XEvent& news = event.syswm.msg->msg.x11.event;
  if (news.type != DestroyNotify || news.xdestroywindow.window != watchedWindow)
    return false;
  watchedWindowGone = true;
  return true;
}

/// Starts SDL's video once, to be kept until the process ends as the driver is. Started again for each window, its
/// count of starts, which SDL keeps in a byte, would wrap at the 256th and have it start video afresh under the windows
/// that are open, losing them and what it held for the driver.
bool StartVideo() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

std::optional<Key> ShortcutOf(SDL_Keycode code) {
  switch (code) {
  case SDLK_a: return Key::SelectAll;
  case SDLK_c: return Key::Copy;
  case SDLK_x: return Key::Cut;
  case SDLK_v: return Key::Paste;
  default: return {};
  }
}

/// By place on the keyboard, so that WASD is a cross in every layout.
std::optional<Key> KeyOf(SDL_Scancode code) {
  static const std::map<SDL_Scancode, Key> keys{
      {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
      {SDL_SCANCODE_RETURN, Key::Enter},  {SDL_SCANCODE_KP_ENTER, Key::Enter},
      {SDL_SCANCODE_TAB, Key::Tab},       {SDL_SCANCODE_BACKSPACE, Key::Backspace},
      {SDL_SCANCODE_DELETE, Key::Delete}, {SDL_SCANCODE_HOME, Key::Home},
      {SDL_SCANCODE_END, Key::End},       {SDL_SCANCODE_LEFT, Key::Left},
      {SDL_SCANCODE_RIGHT, Key::Right},   {SDL_SCANCODE_UP, Key::Up},
      {SDL_SCANCODE_DOWN, Key::Down},     {SDL_SCANCODE_SPACE, Key::Space},
      {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_A, Key::A},
      {SDL_SCANCODE_S, Key::S},           {SDL_SCANCODE_D, Key::D},
      {SDL_SCANCODE_LSHIFT, Key::Shift},  {SDL_SCANCODE_RSHIFT, Key::Shift}};
  const auto found = keys.find(code);
  return found == keys.end() ? std::nullopt : std::optional(found->second);
}

void PostKey(const SDL_KeyboardEvent& event, Input& input) {
  const bool down = event.type == SDL_KEYDOWN;
  const auto shortcut = ShortcutOf(event.keysym.sym);
  if (down && shortcut && (event.keysym.mod & KMOD_CTRL)) {
    input.Post(KeyEvent{*shortcut, true});
    input.Post(KeyEvent{*shortcut, false});
  } else if (const auto key = KeyOf(event.keysym.scancode)) {
    input.Post(KeyEvent{*key, down});
  }
}

} // namespace

Window::Window(const std::string& title, glm::ivec2 size) {
  // Left to itself, SDL falls back on a driver that shows nothing.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11", SDL_HINT_NORMAL);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (!StartVideo())
    throw InvalidOperationException(fmt::format("There is no display to open a window on ({}).", SDL_GetError()));
  if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
    const Vec2 room(desktop.w, desktop.h - 48); // The title bar needs some too.
    size = Vec2(size) * std::clamp(std::min(room.x / size.x, room.y / size.y), 0.1f, 1.f);
  }
  Open(title, size, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  systemId = WatchForDestruction(window);
  SDL_GL_SetSwapInterval(0); // The screen paces the frames, whatever the monitor's rate.
  SDL_StartTextInput();
}

std::unique_ptr<Window> Window::Offscreen(glm::ivec2 size) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!StartVideo())
    throw InvalidOperationException(fmt::format("Cannot draw offscreen ({}).", SDL_GetError()));
  std::unique_ptr<Window> window(new Window);
  window->Open("", glm::max(size, 1), SDL_WINDOW_HIDDEN);
  // Reports left over from a window that came before belong to it.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  return window;
}

void Window::Open(const std::string& title, glm::ivec2 size, unsigned flags) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // The driver stays loaded until the process ends: Mesa leaks what it holds when it is unloaded.
  SDL_GL_LoadLibrary(nullptr);
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                            SDL_WINDOW_OPENGL | flags);
  context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    const std::string reason = SDL_GetError();
    Close();
    throw InvalidOperationException(fmt::format("OpenGL ES 3 is not available ({}).", reason));
  }
}

Window::~Window() {
  Close();
}

void Window::Close() {
  if (context)
    SDL_GL_DeleteContext(std::exchange(context, nullptr));
  if (window)
    SDL_DestroyWindow(std::exchange(window, nullptr));
}

glm::ivec2 Window::PixelSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window, &size.x, &size.y);
  return size;
}

bool Window::IsMinimised() const {
  return SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED;
}

Window::News Window::Poll(Input& input) {
  News news;
  for (SDL_Event event; SDL_PollEvent(&event);) {
    // SDL tells the application to quit only when its last window closes, and the hidden surface of a shared context
    // may outlast this one.
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
         event.window.windowID == SDL_GetWindowID(window)) ||
        TellsOfDestruction(event))
      news.closed = true;
    else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
      news.focused = true;
    else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      news.focused = false;
    else
      Translate(event, input);
  }
  news.closed |= IsGone();
  return news;
}

void Window::Report(const MouseReport& report) {
  SDL_Event event{};
  const auto id = SDL_GetWindowID(window);
  if (report.kind == MouseReport::Kind::Motion) {
    event.motion = {.type = SDL_MOUSEMOTION, .windowID = id, .x = report.point.x, .y = report.point.y};
  } else {
    const bool press = report.kind == MouseReport::Kind::Press;
    event.button = {.type = static_cast<Uint32>(press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP),
                    .windowID = id,
                    .button = SDL_BUTTON_LEFT,
                    .state = static_cast<Uint8>(press ? SDL_PRESSED : SDL_RELEASED),
                    .clicks = 1,
                    .x = report.point.x,
                    .y = report.point.y};
  }
  if (SDL_PushEvent(&event) < 0)
    throw InvalidOperationException(fmt::format("The mouse cannot reach the window ({}).", SDL_GetError()));
}

void Window::ReportClosing() {
  SDL_Event event{};
  event.window = {.type = SDL_WINDOWEVENT, .windowID = SDL_GetWindowID(window), .event = SDL_WINDOWEVENT_CLOSE};
  if (SDL_PushEvent(&event) < 0)
    throw InvalidOperationException(fmt::format("The window cannot be asked to close ({}).", SDL_GetError()));
}

void Window::SetSize(glm::ivec2 size) {
  SDL_SetWindowSize(window, size.x, size.y);
}

void Window::Translate(const SDL_Event& event, Input& input) {
  using enum PointerEvent::Kind;
  const auto fromUnit = [&](float x, float y) { return Vec2(x, 1 - y) * Vec2(PixelSize()); };
  const auto fromMouse = [&](int x, int y) {
    glm::ivec2 size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    const Vec2 unit = (Vec2(x, y) + 0.5f) / Vec2(glm::max(size, 1));
    return fromUnit(unit.x, unit.y);
  };

  switch (event.type) {
  case SDL_MOUSEMOTION: input.Post(PointerEvent{Move, fromMouse(event.motion.x, event.motion.y)}); break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    if (event.button.button == SDL_BUTTON_LEFT)
      input.Post(
          PointerEvent{event.button.state == SDL_PRESSED ? Down : Up, fromMouse(event.button.x, event.button.y)});
    break;
  case SDL_FINGERDOWN:
  case SDL_FINGERMOTION:
  case SDL_FINGERUP: {
    const auto kind = event.type == SDL_FINGERDOWN ? Down : event.type == SDL_FINGERUP ? Up : Move;
    const int finger = FingerOf(event.tfinger.fingerId);
    input.Post(PointerEvent{kind, fromUnit(event.tfinger.x, event.tfinger.y), finger});
    if (kind == Up)
      fingers[finger].reset();
    break;
  }
  case SDL_MOUSEWHEEL: input.Post(WheelEvent{{event.wheel.preciseX, event.wheel.preciseY}}); break;
  case SDL_KEYDOWN:
  case SDL_KEYUP: PostKey(event.key, input); break;
  case SDL_TEXTINPUT: input.Post(TextEvent{event.text.text}); break;
  default: break;
  }
}

int Window::FingerOf(std::int64_t finger) {
  auto slot = std::find(fingers.begin(), fingers.end(), finger);
  if (slot == fingers.end())
    slot = std::find(fingers.begin(), fingers.end(), std::nullopt);
  if (slot == fingers.end())
    slot = fingers.emplace(fingers.end());
  *slot = finger;
  return static_cast<int>(slot - fingers.begin());
}

void Window::MakeCurrent() {
  SDL_GL_MakeCurrent(window, context);
}

std::unique_ptr<Window::SharedContext> Window::Share() {
  std::unique_ptr<SharedContext> shared(new SharedContext);
  // The same attributes as the window's give the same formats, so that what is drawn there is drawn as it is here.
  shared->surface = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  MakeCurrent();
  shared->context = shared->surface ? SDL_GL_CreateContext(shared->surface) : nullptr;
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  const std::string reason = shared->context ? "" : SDL_GetError();
  MakeCurrent();
  if (!shared->context)
    throw InvalidOperationException(fmt::format("No context can share the window's ({}).", reason));
  return shared;
}

void Window::Adopt(SharedContext& shared) {
  void* earlier = std::exchange(context, std::exchange(shared.context, nullptr));
  MakeCurrent();
  // What the contexts share lives on with this one; what the driver keeps for the earlier one alone, such as its
  // buffers and what it compiled for it, would otherwise be held until the window closes.
  SDL_GL_DeleteContext(earlier);
}

Window::SharedContext::~SharedContext() {
  if (context)
    SDL_GL_DeleteContext(context);
  if (surface)
    SDL_DestroyWindow(surface);
}

void Window::SharedContext::MakeCurrent() {
  if (SDL_GL_MakeCurrent(surface, context) != 0)
    throw InvalidOperationException(fmt::format("A shared context cannot be made current ({}).", SDL_GetError()));
}

void Window::SharedContext::Release() {
  SDL_GL_MakeCurrent(surface, nullptr);
  // What SDL keeps for a thread that it did not start lasts until the thread lets go of it.
  SDL_TLSCleanup();
}

bool Window::IsGone() const {
  return systemId != 0 && watchedWindowGone && watchedWindow == systemId;
}

void Window::Present() {
  if (!IsGone())
    SDL_GL_SwapWindow(window);
}

void Window::SetNeverSleep(bool never) {
  never ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

} // namespace Engine
