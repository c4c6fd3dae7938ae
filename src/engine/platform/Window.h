#pragma once

#include "engine/base/Math.h"

#include <string>

struct SDL_Window;
union SDL_Event;

namespace Engine {

class Input;

/// A window with a current OpenGL ES 3 context.
class Window {
public:
  struct News {
    bool closed = false;
    std::optional<bool> focused;
  };
  /// What the window system reports of the mouse's left button, at a point in the window's own pixels from its
  /// top-left corner.
  struct MouseReport {
    enum class Kind { Motion, Press, Release };
    Kind kind = Kind::Motion;
    glm::ivec2 point{0};
  };

  /// Shrinks to fit the desktop. Throws one clear line when there is no display or no OpenGL.
  Window(const std::string& title, glm::ivec2 size);
  /// A context that needs no display and shows nothing. Its size is that of the screen that it stands for, so that the
  /// mouse reaches it as it would reach a window.
  static std::unique_ptr<Window> Offscreen(glm::ivec2 size);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 PixelSize() const;
  bool IsMinimised() const;
  /// Destroyed by another program, without being asked to close. `Poll` then tells of it as closed, and nothing more is
  /// shown.
  bool IsGone() const;
  /// Posts what the player did since the last call.
  News Poll(Input& input);
  /// Queues a mouse report for the next `Poll`, by the same way that the window system's own reports take.
  void Report(const MouseReport& report);
  /// Queues the window system's request to close the window, which the player makes with its close button.
  void ReportClosing();
  void SetSize(glm::ivec2 size);
  void MakeCurrent();
  void Present();

  /// A context that shares textures, buffers and programs with the window's, for work on another thread: it is made
  /// and ended on the window's thread, and used on one other thread at a time, on a hidden surface of its own.
  class SharedContext {
  public:
    ~SharedContext();
    SharedContext(const SharedContext&) = delete;

    /// On the thread that uses it. Throws if it cannot be made current there.
    void MakeCurrent();
    /// Leaves it current nowhere, so that it can end, on the thread that used it, which then uses SDL no more.
    void Release();

  private:
    friend class Window;
    SharedContext() = default;

    SDL_Window* surface = nullptr;
    void* context = nullptr;
  };
  /// Throws when the driver cannot share.
  std::unique_ptr<SharedContext> Share();
  /// Draws from now on with the shared context, released by its thread. The context left ends at once.
  void Adopt(SharedContext& shared);
  void SetNeverSleep(bool never);

private:
  Window() = default;
  void Open(const std::string& title, glm::ivec2 size, unsigned flags);
  void Close();
  void Translate(const SDL_Event& event, Input& input);
  int FingerOf(std::int64_t finger);

  SDL_Window* window = nullptr;
  /// Its number on an X display, or 0.
  unsigned long systemId = 0;
  void* context = nullptr;
  /// The system's ids of the fingers that are down, by our finger id.
  std::vector<std::optional<std::int64_t>> fingers;
};

} // namespace Engine
