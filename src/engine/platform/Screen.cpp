/*
 * Holds the size and mode of the game's surface and owns the window behind it, if there is one. In
 * the mode `Window` that opens at construction, and each frame takes its size, focus and closing
 * from it. Offscreen it opens on the first `GetWindow`, and only its input is used.
 */
#include "engine/platform/Screen.h"

#include "engine/base/Errors.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"

namespace Engine {

ENGINE_REGISTER(Screen, type) {
  type.Base<System>().Declare(UpdateOrder{-200});
}

Screen::Screen() : options(App().Settings().Options<ScreenOptions>()) {
  if (options.mode == DisplayMode::Window) {
    window = std::make_unique<Window>(options.title, options.size);
    options.size = window->PixelSize();
  }
}

Screen::~Screen() = default;

int Screen::Width() {
  return static_cast<int>(Size().x);
}
int Screen::Height() {
  return static_cast<int>(Size().y);
}
Vec2 Screen::Size() {
  return glm::max(App().Get<Screen>().options.size, 1);
}
float Screen::Dpi() {
  // Pixels along the diagonal per inch: 540 by 960 is about 1101 pixels, which over 5.5 inches
  // gives 200.
  return glm::length(Size()) / App().Get<Screen>().options.diagonal;
}
DisplayMode Screen::Mode() {
  return App().Get<Screen>().options.mode;
}

Rect Screen::SafeArea() {
  const Vec4 margins = App().Get<Screen>().options.unsafeMargins;
  // With margins of 0.05 below and 0.1 above, a height of 960 leaves 48 to 864.
  return Rect::Between(Vec2(margins.x, margins.y) * Size(), (1.f - Vec2(margins.z, margins.w)) * Size());
}

void Screen::Resize(int width, int height) {
  Screen& screen = App().Get<Screen>();
  // Kept as given, since `Size` does the clamping. In the mode `Window`, the next frame that is
  // not minimised overwrites it.
  screen.options.size = {width, height};
  if (screen.options.mode == DisplayMode::Offscreen && screen.window)
    screen.window->SetSize(glm::max(screen.options.size, 1));
}

void Screen::SetTargetFrameRate(int framesPerSecond) {
  if (framesPerSecond > 0)
    App().Settings().framesPerSecond = framesPerSecond;
}

void Screen::SetNeverSleep(bool never) {
  if (Mode() == DisplayMode::Window)
    App().Get<Screen>().window->SetNeverSleep(never);
}

Window& Screen::GetWindow() {
  if (options.mode == DisplayMode::None)
    throw InvalidOperationException("This application runs without graphics.");
  if (!window)
    window = Window::Offscreen(options.size);
  return *window;
}

void Screen::BeginFrame() {
  // What reaches a window without a display is the mouse of whoever drives it.
  if (options.mode == DisplayMode::Offscreen && window)
    window->Poll(App().Get<Input>());
  if (options.mode != DisplayMode::Window)
    return;
  Input& input = App().Get<Input>();
  const Window::News news = window->Poll(input);
  if (!window->IsMinimised())
    options.size = window->PixelSize();
  App().SetPaused(window->IsMinimised());
  // `focused` is empty when nothing changed, so this holds only for a reported loss. Keys let go
  // while another window has the focus may never be reported here.
  if (news.focused == false)
    input.ReleaseAll();
  if (news.focused)
    App().SetFocused(*news.focused);
  if (news.closed)
    App().Quit();
}

} // namespace Engine
