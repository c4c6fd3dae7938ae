#pragma once

#include "engine/base/Math.h"
#include "engine/scene/System.h"

namespace Engine {

class Window;

enum class DisplayMode {
  /// No graphics at all. Layout and hit tests still work.
  None,
  /// Nothing is shown, and a picture is drawn only when one is asked for.
  Offscreen,
  Window
};

/// Set through `ApplicationSettings::Options`.
struct ScreenOptions {
  DisplayMode mode = DisplayMode::Offscreen;
  std::string title;
  glm::ivec2 size{540, 960};
  /// The reported density is that of a device with this diagonal, in inches.
  float diagonal = 5.5f;
  /// What a notch or a home bar covers: left, bottom, right and top, as parts of the screen.
  Vec4 unsafeMargins{0};
};

/// The surface that the game is shown on, in pixels from the bottom-left. It feeds the window's events to `Input`.
class Screen final : public System {
public:
  /// Throws when a window is wanted and there is no display or no OpenGL.
  Screen();
  ~Screen() override;

  /// Never below 1.
  static int Width();
  static int Height();
  static Vec2 Size();
  static float Dpi();
  static Rect SafeArea();
  static DisplayMode Mode();

  /// For a screen without a window; a window has the size that the player gives it.
  static void Resize(int width, int height);
  static void SetTargetFrameRate(int framesPerSecond);
  static void SetNeverSleep(bool never);

  /// The window, or else an offscreen one that is opened on first use. Throws in the mode `None`.
  Window& GetWindow();

  void BeginFrame() override;

private:
  ScreenOptions options;
  std::unique_ptr<Window> window;

  ENGINE_TYPE(Screen);
};

} // namespace Engine
